#include "io/streams/device_text.h"

#include "text/codecs/mib.h"

#include <tovrane/io/file.h>

#include <algorithm>
#include <bit>

namespace Tovrane::io {
namespace {

using namespace std::string_view_literals;

/// Turns a device's text mode off for a scope. Line ends are translated in the decoded text, since
/// the bytes of CR and LF may be parts of other characters.
class BinaryMode {
public:
    explicit BinaryMode(YIODevice &device) : m_device(device), m_wasText(device.isTextModeEnabled())
    {
        device.setTextModeEnabled(false);
    }
    BinaryMode(const BinaryMode &) = delete;
    BinaryMode &operator=(const BinaryMode &) = delete;
    ~BinaryMode()
    {
        if (m_wasText)
            m_device.setTextModeEnabled(true);
    }

private:
    YIODevice &m_device;
    bool m_wasText;
};

bool isStandardInput(const YIODevice &device)
{
    const YFile *const file = dynamic_cast<const YFile *>(&device);
    return file && file->isSequential() && file->handle() == 0;
}

/// The stream's only read from its device. `data` has room for a terminator behind `maxSize` bytes.
yint64 readBytes(YIODevice &device, char *data, int maxSize)
{
    const BinaryMode binary(device);
    // Whoever types a line expects an answer before typing the next.
    return isStandardInput(device) ? device.readLine(data, maxSize + 1)
                                   : device.read(data, maxSize);
}

/// The stream's only write to its device.
void writeBytes(YIODevice &device, const YByteArray &bytes)
{
    const BinaryMode binary(device);
    YFile *const file = dynamic_cast<YFile *>(&device);
    if (device.write(bytes) > 0 && file)
        file->flush();
}

struct Mark {
    std::string_view bytes;
    const char *codec;
};

/// The marks that choose a codec, the longer first: a mark of UTF-16 begins one of UTF-32.
constexpr Mark marks[] = {
    {"\xFF\xFE\0\0"sv, "UTF-32"},
    {"\0\0\xFE\xFF"sv, "UTF-32"},
    {"\xFF\xFE"sv, "UTF-16"},
    {"\xFE\xFF"sv, "UTF-16"},
};
constexpr int LongestMark = 4;

/// Returns the codec whose byte-order mark begins `bytes`, or null.
YTextCodec *codecForMark(std::string_view bytes)
{
    const auto mark = std::ranges::find_if(
        marks, [bytes](const Mark &candidate) { return bytes.starts_with(candidate.bytes); });
    return mark == std::end(marks) ? nullptr : YTextCodec::codecForName(mark->codec);
}

/// Returns whether more bytes behind `bytes` could make a mark, or a longer one than it begins
/// with.
bool mayGrowIntoMark(std::string_view bytes)
{
    return std::ranges::any_of(marks, [bytes](const Mark &mark) {
        return bytes.size() < mark.bytes.size() && mark.bytes.starts_with(bytes);
    });
}

YTextCodec::ConversionFlags markFlags(bool hasMark)
{
    return hasMark ? YTextCodec::DefaultConversion : YTextCodec::NoHeader;
}

} // namespace

DeviceText::DeviceText(YIODevice *device) : m_device(device), m_codec(YTextCodec::codecForLocale())
{}

// The codec

void DeviceText::setCodec(YTextCodec *codec)
{
    // The bytes of a character that the last fill began are held in the read state, which the new
    // codec does not take over: they are read again too.
    const bool decodesAgain =
        (!unread().empty() || m_readState.pendingCount != 0) && !m_device->isSequential();
    const yint64 position = decodesAgain ? pos() : -1;
    replaceCodec(codec);
    if (position > 0)
        seek(position);
}

/// What one codec has left in a state means nothing to another.
void DeviceText::replaceCodec(YTextCodec *codec)
{
    if (codec == m_codec)
        return;
    m_codec = codec;
    m_readState = State();
    m_writeState = State(m_writeState.flags & YTextCodec::NoHeader);
    m_checkpoints.clear();
    m_byteOrder = 0;
}

void DeviceText::restartConversions(bool readsMark, bool writesMark)
{
    m_readState = State(markFlags(readsMark));
    m_writeState = State(markFlags(writesMark));
    m_writesMarkOnlyAtStart = false;
}

void DeviceText::setWritesMark(bool writes)
{
    if (m_pendingSize != 0)
        return;
    m_writeState.flags = (m_writeState.flags & ~YTextCodec::NoHeader) | markFlags(writes);
    m_writesMarkOnlyAtStart = false;
}

/// Reads on, up to `maxBytes` in all, while the first bytes may yet grow into a mark, so that the
/// mark is found whatever the pieces in which the device hands them over. Returns their count.
int DeviceText::readRestOfMark(char *bytes, int count, int maxBytes)
{
    const int limit = std::min(LongestMark, maxBytes);
    while (count > 0 && count < limit && mayGrowIntoMark({bytes, std::size_t(count)})) {
        const yint64 more = readBytes(*m_device, bytes + count, limit - count);
        if (more <= 0)
            break;
        count += int(more);
    }
    return count;
}

void DeviceText::chooseCodec(std::string_view firstBytes)
{
    // A read that brings nothing yet says nothing of the mark.
    if (firstBytes.empty() && m_codec)
        return;
    m_detectsUnicode = false;
    if (YTextCodec *const marked = codecForMark(firstBytes)) {
        replaceCodec(marked);
    } else if (!m_codec) {
        replaceCodec(YTextCodec::codecForLocale());
        m_writeState.flags |= YTextCodec::NoHeader;
    }
}

// Reading

bool DeviceText::fill(int maxBytes)
{
    const yint64 position = m_device->pos();
    char bytes[BufferSize + 1];
    int count = int(std::max<yint64>(readBytes(*m_device, bytes, maxBytes), 0));
    if (m_detectsUnicode || !m_codec) {
        count = readRestOfMark(bytes, count, maxBytes);
        chooseCodec({bytes, std::size_t(count)});
    }
    if (count == 0 || !m_codec)
        return false;

    discardConsumed();
    addCheckpoint(position);
    YString text = m_codec->toUnicode(bytes, count, &m_readState);
    if (m_device->isTextModeEnabled())
        text.remove(YLatin1Char('\r'));

    const yint64 grownSize = yint64(m_decoded.size()) + text.size();
    m_decoded += text;
    return m_decoded.size() == grownSize;
}

void DeviceText::discardConsumed()
{
    // With nothing held back, the next bytes stand for themselves, wherever the device now is.
    if (unread().empty() && m_readState.pendingCount == 0 && !m_readState.privateData)
        m_checkpoints.clear();
    if (!m_checkpoints.empty())
        m_checkpoints.erase(m_checkpoints.begin(), nearestCheckpoint());

    if (unread().empty())
        m_decoded.clear();
    else
        m_decoded.remove(0, m_readOffset);
    m_unitsDiscarded += std::exchange(m_readOffset, 0);
}

// Writing

void DeviceText::writeBeyondRoom(strings::View text)
{
    if (m_pendingSize + text.size() > BufferSize)
        return flush(text);
    reservePending(m_pendingSize + text.size());
    appendPending(text);
}

/// The room doubles as it grows, so that a stream that writes little takes little memory.
void DeviceText::reservePending(std::size_t size)
{
    constexpr std::size_t SmallestRoom = 256;
    if (size <= std::size_t(m_pendingRoom))
        return;
    const std::size_t room = std::bit_ceil(std::max(size, SmallestRoom));
    auto grown = std::make_unique_for_overwrite<char16_t[]>(room);
    strings::copyUnits(grown.get(), pending());
    m_pending = std::move(grown);
    m_pendingRoom = int(room);
}

void DeviceText::flush(strings::View tail)
{
    if (m_pendingSize == 0 && tail.empty())
        return;
    if (!m_device->isTextModeEnabled() && std::ssize(tail) <= BufferSize) {
        // A short tail joins the waiting text, which is encoded where it lies.
        reservePending(m_pendingSize + tail.size());
        appendPending(tail);
        const YByteArray bytes = encoded(pending());
        m_pendingSize = 0;
        if (m_codec)
            writeBytes(*m_device, bytes);
        return;
    }

    YString text = strings::build(m_pendingSize + tail.size(), [&](char16_t *out) {
        return units::put(units::put(out, pending()), tail);
    });
    m_pendingSize = 0;
    if (m_device->isTextModeEnabled())
        text.replace(YLatin1String("\n"), YLatin1String("\r\n"));
    const YByteArray bytes = encoded(strings::view(text));
    if (m_codec)
        writeBytes(*m_device, bytes);
}

/// Returns nothing when there is no codec.
YByteArray DeviceText::encoded(strings::View text)
{
    if (std::exchange(m_writesMarkOnlyAtStart, false) && m_device->pos() > 0)
        m_writeState.flags |= YTextCodec::NoHeader;
    if (!m_codec)
        m_codec = YTextCodec::codecForLocale();
    if (!m_codec)
        return {};
    return m_codec->fromUnicode(reinterpret_cast<const YChar *>(text.data()), int(text.size()),
                                &m_writeState);
}

// Positions

void DeviceText::addCheckpoint(yint64 position)
{
    // A codec's private data cannot be copied, so decoding is repeated from further back.
    if (!m_readState.privateData && !m_device->isSequential())
        m_checkpoints.push_back({position, m_unitsDiscarded + m_decoded.size(), m_readState});
}

/// Returns the checkpoint of the fill that completed the last consumed unit. The next one will not
/// do even when it starts with the next unit, for it may lie inside that unit's bytes.
auto DeviceText::nearestCheckpoint() -> std::vector<Checkpoint>::iterator
{
    return std::prev(std::ranges::lower_bound(std::next(m_checkpoints.begin()), m_checkpoints.end(),
                                              unitsConsumed(), {}, &Checkpoint::unitsBefore));
}

/// Forgets all that was decoded after `checkpoint`, where the device now stands.
void DeviceText::restartAt(Checkpoint checkpoint)
{
    m_decoded.clear();
    m_readOffset = 0;
    m_unitsDiscarded = checkpoint.unitsBefore;
    m_readState = checkpoint.state;
    m_checkpoints = {checkpoint};
}

yint64 DeviceText::pos()
{
    if (m_device->isSequential())
        return unread().empty() ? m_device->pos() : 0;
    if (unread().empty() && (m_readState.pendingCount == 0 || m_device->atEnd()))
        return m_device->pos();
    if (m_checkpoints.empty())
        return -1;

    noteByteOrder();
    const yint64 target = unitsConsumed();
    const auto checkpoint = nearestCheckpoint();
    if (!m_device->seek(checkpoint->position))
        return -1;
    restartAt(*checkpoint);
    while (unitsConsumed() < target) {
        if (!fill(1))
            return -1;
        consume(int(std::min<yint64>(unread().size(), target - unitsConsumed())));
    }
    return m_device->pos();
}

void DeviceText::noteByteOrder()
{
    const int mib = m_codec ? m_codec->mibEnum() : 0;
    if ((mib == codecs::mib::Utf16 || mib == codecs::mib::Utf32) && m_readState.stateData[0] != 0)
        m_byteOrder = m_readState.stateData[0];
}

bool DeviceText::seek(yint64 position)
{
    flush();
    if (!m_device->seek(position))
        return false;

    noteByteOrder();
    State state;
    if (position > 0 && m_byteOrder != 0) {
        state.flags = YTextCodec::NoHeader;
        state.stateData[0] = m_byteOrder;
    }
    restartAt({position, 0, state});
    m_writeState = State(markFlags(position == 0));
    m_writesMarkOnlyAtStart = true;
    return true;
}

} // namespace Tovrane::io
