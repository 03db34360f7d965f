#pragma once

#include <tovrane/io/abstract_file_engine.h>

#include <array>
#include <memory>
#include <optional>

namespace Tovrane {

/// The record that copies of a YFileInfo share: the engine of the path, and its answers so far.
class YFileInfoPrivate : public YSharedData {
public:
    using Engine = YAbstractFileEngine;

    YFileInfoPrivate() = default;
    YFileInfoPrivate(const YString &path, bool keepsAnswers)
        : engine(Engine::create(path)), fileName(path), caching(keepsAnswers)
    {}
    /// A copy has an engine of its own and no answers.
    YFileInfoPrivate(const YFileInfoPrivate &other)
        : YSharedData(), engine(other.engine ? Engine::create(other.fileName) : nullptr),
          fileName(other.fileName), caching(other.caching)
    {}

    void forgetAnswers()
    {
        m_names = {};
        forgetFacts();
    }

    /// Returns those of the flags in `request` that apply.
    Engine::FileFlags flags(Engine::FileFlags request) const
    {
        if (!engine)
            return {};
        const auto ask = [this](std::optional<Engine::FileFlags> &answer, Engine::FileFlags mask) {
            return cached(answer, [&] { return engine->fileFlags(mask); });
        };
        // Finding links and bundles may be costly, so the engine is asked for them only on demand.
        constexpr Engine::FileFlags all =
            Engine::PermissionBits | Engine::KindBits | Engine::StateBits;
        Engine::FileFlags result = ask(m_facts.flags, all & ~(Engine::IsLink | Engine::IsBundle));
        if (request & Engine::IsLink)
            result |= ask(m_facts.linkFlags, Engine::IsLink);
        if (request & Engine::IsBundle)
            result |= ask(m_facts.bundleFlags, Engine::IsBundle);
        return result & request;
    }

    yint64 size() const
    {
        return engine ? cached(m_facts.size, [&] { return engine->size(); }) : 0;
    }

    YDateTime time(Engine::FileTime kind) const
    {
        if (!engine)
            return {};
        if (!caching)
            forgetFacts();
        return cached(m_facts.times[kind], [&] { return engine->fileTime(kind); });
    }

    YString name(Engine::FileName form) const
    {
        return engine ? cached(m_names[form], [&] { return engine->fileName(form); }) : emptyName();
    }

    YString owner(Engine::FileOwner kind) const
    {
        return engine ? engine->owner(kind) : emptyName();
    }
    uint ownerId(Engine::FileOwner kind) const { return engine ? engine->ownerId(kind) : 0; }

    static YString emptyName() { return YLatin1String(""); }

    /// Null in an info without a path.
    const std::unique_ptr<Engine> engine;
    /// The path as it was given.
    const YString fileName;
    bool caching = true;

private:
    struct Facts {
        std::optional<Engine::FileFlags> flags;
        std::optional<Engine::FileFlags> linkFlags;
        std::optional<Engine::FileFlags> bundleFlags;
        std::optional<yint64> size;
        std::array<std::optional<YDateTime>, Engine::WhenRead + 1> times;
    };

    template <typename Answer, typename Ask>
    Answer cached(std::optional<Answer> &answer, Ask ask) const
    {
        if (!caching)
            return ask();
        if (!answer)
            answer = ask();
        return *answer;
    }

    void forgetFacts() const
    {
        m_facts = {};
        if (engine)
            engine->fileFlags(Engine::RefreshRequest);
    }

    mutable Facts m_facts;
    mutable std::array<std::optional<YString>, Engine::AsBundleName + 1> m_names;
};

} // namespace Tovrane
