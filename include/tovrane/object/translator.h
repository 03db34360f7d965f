#pragma once

#include <tovrane/object/object.h>

namespace Tovrane {

class YTranslatorPrivate;

/// One catalogue of translations. YCoreApplication::installTranslator() puts it behind `tr`.
///
/// A catalogue may be damaged in any way: what cannot be read is not found. Any number of threads
/// may look texts up, but none while the translator is being loaded or destroyed.
class Y_CORE_EXPORT YTranslator : public YObject {
    Y_META_OBJECT
    Y_PRIVATE_PART(YTranslatorPrivate)

public:
    explicit YTranslator(YObject *parent = nullptr);
    /// Removes the translator from the application.
    ~YTranslator() override;

    /// Replaces the catalogue by that of a file, and returns whether it could; if not, the
    /// translator is empty. An installed translator posts a language change to the application.
    ///
    /// A relative `fileName` is taken from `directory`. It is tried with `suffix` (null: ".ym") and
    /// without, and then again up to the last of its `delimiters` (null: "_."), until a file is
    /// found: "app_de.ym", "app_de", "app.ym", "app".
    bool load(const YString &fileName, const YString &directory = YString(),
              const YString &delimiters = YString(), const YString &suffix = YString());
    /// The same for a catalogue in memory, which is not copied and must outlive its use.
    bool load(const uchar *data, int size);

    /// Returns the translation stored with `comment`, else that stored without one, else null.
    virtual YString translate(const char *context, const char *sourceText,
                              const char *comment = nullptr) const;
    /// The same in the plural form for `count`. For -1 it calls the virtual form.
    YString translate(const char *context, const char *sourceText, const char *comment,
                      int count) const;

    /// Whether there is neither a loaded file nor anything to look up.
    virtual bool isEmpty() const;

    // The earlier interface.

    /// Also sets the object's name.
    YTranslator(YObject *parent, const char *name);
    /// Calls translate().
    YString find(const char *context, const char *sourceText, const char *comment = nullptr) const
    {
        return translate(context, sourceText, comment);
    }
};

} // namespace Tovrane
