// The older names of YString's members, which take the case sensitivity as a bool.

#include <tovrane/core/string.h>

namespace Tovrane {

YChar &YString::ref(uint i)
{
    if (char16_t *const units = makeRoom(i)) {
        setSize(std::max(int(i), size()));
        return reinterpret_cast<YChar &>(units[i]);
    }
    return discardedUnit();
}

YString YString::leftJustify(int width, YChar fill, bool truncate) const
{
    return leftJustified(width, fill, truncate);
}

YString YString::rightJustify(int width, YChar fill, bool truncate) const
{
    return rightJustified(width, fill, truncate);
}

int YString::find(YChar ch, int from, bool caseSensitive) const
{
    return indexOf(ch, from, sensitivity(caseSensitive));
}

int YString::find(const YString &text, int from, bool caseSensitive) const
{
    return indexOf(text, from, sensitivity(caseSensitive));
}

int YString::findRev(YChar ch, int from, bool caseSensitive) const
{
    return lastIndexOf(ch, from, sensitivity(caseSensitive));
}

int YString::findRev(const YString &text, int from, bool caseSensitive) const
{
    return lastIndexOf(text, from, sensitivity(caseSensitive));
}

YBool YString::contains(YChar ch, bool caseSensitive) const
{
    return contains(ch, sensitivity(caseSensitive));
}

YBool YString::contains(const YString &text, bool caseSensitive) const
{
    return contains(text, sensitivity(caseSensitive));
}

bool YString::startsWith(const YString &text, bool caseSensitive) const
{
    return startsWith(text, sensitivity(caseSensitive));
}

bool YString::endsWith(const YString &text, bool caseSensitive) const
{
    return endsWith(text, sensitivity(caseSensitive));
}

YString &YString::remove(YChar ch, bool caseSensitive)
{
    return remove(ch, sensitivity(caseSensitive));
}

YString &YString::remove(const YString &text, bool caseSensitive)
{
    return remove(text, sensitivity(caseSensitive));
}

} // namespace Tovrane
