#pragma once

#include "xml/characters.h"
#include "xml/source.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace Tovrane::xml {

/// The units that the scanner reads: a window on the document, and above it the replacement texts
/// of the entities being expanded. Nothing is ever put back; the scanner looks ahead instead.
class Input {
public:
    /// What peek() and take() return in place of a unit.
    enum : int {
        Starved = -1,   ///< the document has no more for now
        EntityEnd = -2, ///< the innermost entity has no more, until leaveEntity()
    };

    explicit Input(YIODevice *device) : m_source(device) {}

    Source &source() { return m_source; }
    /// Goes on behind the XML declaration in the encoding that it names.
    void switchEncoding(const YTextCodec *codec);

    /// Returns the units that can be had without reading.
    View available() const { return {m_cursor.at, m_cursor.end}; }
    /// Moves past units that are available, none of them a line break.
    void skip(int count) { m_cursor.at += count; }

    /// Returns the unit that comes after `ahead` others.
    int peek(int ahead = 0)
    {
        if (ahead >= m_cursor.end - m_cursor.at && !fill(ahead + 1))
            return m_entities.empty() ? Starved : EntityEnd;
        m_cursor.seen = std::max(m_cursor.seen, m_cursor.at + ahead + 1);
        return m_cursor.at[ahead];
    }

    /// Moves past the next unit and returns it. Each line end of the document comes as a line feed.
    int take()
    {
        if (m_cursor.at != m_cursor.end && *m_cursor.at > u'\r')
            return *m_cursor.at++;
        return takeWithLineEnds();
    }

    /// Reads `text` next, and then what was to come.
    void enterEntity(const YString &text, bool isInAttribute);
    void leaveEntity();
    /// Returns whether the text of an entity is being read as part of an attribute value.
    bool isExpandingAttribute() const
    {
        return !m_entities.empty() && m_entities.back().isInAttribute;
    }

    /// Returns the number of the document's units that have been looked at.
    yint64 offset() const;
    yint64 column() const { return offset() - m_lineStart; }
    yint64 lineFeeds() const { return m_lineFeeds; }
    void setLineFeeds(yint64 count) { m_lineFeeds = count; }

    /// Return, at the end, `start` and all of the document that was read between the two calls.
    void beginRecording(View start);
    YString endRecording();

private:
    struct Cursor {
        const char16_t *at = nullptr;
        const char16_t *end = nullptr;
        const char16_t *seen = nullptr; ///< behind the furthest unit that was peeked at
    };

    struct Expansion {
        YString text;
        Cursor interrupted;
        bool isInAttribute;
    };

    static Cursor cursorIn(const YString &text, int position);
    const Cursor &documentCursor() const;
    int windowPosition() const { return int(documentCursor().at - view(m_window).data()); }
    void setWindow(YString text, int position);
    bool fill(int count);
    int takeWithLineEnds();
    void record();

    Source m_source;
    YString m_window;
    yint64 m_windowOffset = 0;
    Cursor m_cursor = cursorIn(m_window, 0);
    std::vector<Expansion> m_entities;

    yint64 m_lineFeeds = 0;
    yint64 m_lineStart = 0;

    std::optional<strings::Builder> m_recording;
    int m_recordedPosition = 0; ///< in the window
};

} // namespace Tovrane::xml
