/*
 * Hands out the units of a document through a window of text that fill() replaces as it runs out.
 * Entering an entity saves the cursor and reads the entity's text instead; leaving it restores the
 * cursor. Cursors are raw pointers, so the string under one must stay in place while it is in use.
 */
#include "xml/input.h"

#include <utility>

namespace Tovrane::xml {

void Input::switchEncoding(const YTextCodec *codec)
{
    const std::optional<YString> text = m_source.switchTo(codec);
    if (!text)
        return;

    // The declaration has to read the same in the encoding that it names.
    const auto size = std::size_t(m_windowOffset + windowPosition());
    const View declaration = view(*text).substr(0, size);
    if (declaration.size() < size || !declaration.starts_with(u"<?xml")
        || !declaration.ends_with(u"?>"))
        return m_source.contradictEncoding();

    // The new text starts where the document does, so the offset returns to 0 and the cursor lands
    // right behind the declaration.
    m_windowOffset = 0;
    setWindow(*text, int(size));
}

void Input::enterEntity(const YString &text, bool isInAttribute)
{
    m_entities.push_back({text, m_cursor, isInAttribute});
    m_cursor = cursorIn(text, 0);
}

void Input::leaveEntity()
{
    m_cursor = m_entities.back().interrupted;
    m_entities.pop_back();
}

yint64 Input::offset() const
{
    const Cursor &cursor = documentCursor();
    // take() can move past `seen` and peek() can look past `at`, so the further one counts. With
    // the window at 100 and the cursor 5 units in, peek(2) gives 108.
    return m_windowOffset + (std::max(cursor.at, cursor.seen) - view(m_window).data());
}

void Input::beginRecording(View start)
{
    m_recording.emplace().append(start);
    m_recordedPosition = windowPosition();
}

YString Input::endRecording()
{
    record();
    YString text = std::exchange(m_recording, std::nullopt)->take();
    // Pairs go first, or each "\r\n" would end up as two line feeds.
    return text.replace(YLatin1String("\r\n"), YLatin1String("\n"))
        .replace(YChar(u'\r'), YChar(u'\n'));
}

Input::Cursor Input::cursorIn(const YString &text, int position)
{
    const char16_t *const first = view(text).data();
    return {first + position, first + text.size(), first + position};
}

const Input::Cursor &Input::documentCursor() const
{
    return m_entities.empty() ? m_cursor : m_entities.front().interrupted;
}

void Input::setWindow(YString text, int position)
{
    m_window = std::move(text);
    m_cursor = cursorIn(m_window, position);
}

/// Moves the window on until `count` units are available, and returns whether it could.
bool Input::fill(int count)
{
    if (!m_entities.empty())
        return false;

    while (m_cursor.end - m_cursor.at < count) {
        YString text = m_source.read();
        if (text.isEmpty()) {
            m_cursor.seen = m_cursor.end;
            return false;
        }
        // Positions refer to the old window, so it is recorded and counted before setWindow()
        // replaces it. The new one starts at the first unread unit, hence the 0 below.
        if (m_recording)
            record();
        m_recordedPosition = 0;
        m_windowOffset += windowPosition();
        const View unread = available();
        setWindow(unread.empty() ? std::move(text) : strings::toString(unread) + text, 0);
    }
    return true;
}

int Input::takeWithLineEnds()
{
    int unit = peek();
    if (unit < 0)
        return unit;

    // A carriage return in an entity came from a character reference, and so it stays.
    if (unit == u'\r' && m_entities.empty()) {
        // Returns before moving, so the carriage return is still there when more input shows what
        // follows it.
        if (m_cursor.end - m_cursor.at < 2 && !fill(2))
            return Starved;
        if (m_cursor.at[1] == u'\n')
            skip(1);
        unit = u'\n';
    }
    skip(1);

    if (unit == u'\n' && !isExpandingAttribute()) {
        ++m_lineFeeds;
        // The column is reckoned in document offsets, so a line feed from an entity counts as a
        // line but starts none here.
        if (m_entities.empty())
            m_lineStart = m_windowOffset + windowPosition();
    }
    return unit;
}

void Input::record()
{
    const int position = windowPosition();
    m_recording->append(view(m_window).substr(m_recordedPosition, position - m_recordedPosition));
    m_recordedPosition = position;
}

} // namespace Tovrane::xml
