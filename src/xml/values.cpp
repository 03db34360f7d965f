/*
 * Builds XML attributes and finds them in a list. The local name is a part of the qualified name,
 * so the prefix is worked out from the two sizes instead of being stored. All lookups share one
 * linear search, by qualified name or by namespace and local name.
 */
#include <tovrane/xml/xml_stream_values.h>

#include <algorithm>

namespace Tovrane {
namespace {

// With duplicates the first match wins. Without a match the result is a default-constructed
// reference.
template <typename Matches>
YStringRef firstValue(const YXmlStreamAttributes &attributes, Matches matches)
{
    const auto found = std::find_if(attributes.begin(), attributes.end(), matches);
    return found == attributes.end() ? YStringRef() : found->value();
}

YStringRef valueOf(const YXmlStreamAttributes &attributes, const auto &qualifiedName)
{
    return firstValue(attributes, [&](const YXmlStreamAttribute &attribute) {
        return qualifiedName == attribute.qualifiedName();
    });
}

YStringRef valueOf(const YXmlStreamAttributes &attributes, const auto &uri, const auto &name)
{
    return firstValue(attributes, [&](const YXmlStreamAttribute &attribute) {
        return name == attribute.name() && uri == attribute.namespaceUri();
    });
}

} // namespace

template class YVector<YXmlStreamAttribute>;

// Without a colon indexOf() gives -1, so the offset is 0 and the whole name is local; for "a:b" it
// is 1 + 1 = 2. The namespace is left null, which makes operator==() compare qualified names.
YXmlStreamAttribute::YXmlStreamAttribute(const YString &qualifiedName, const YString &value)
    : YXmlStreamAttribute({}, &qualifiedName, qualifiedName.indexOf(YChar(u':')) + 1, &value, false)
{}

YXmlStreamAttribute::YXmlStreamAttribute(const YString &namespaceUri, const YString &name,
                                         const YString &value)
    : YXmlStreamAttribute(&namespaceUri, &name, 0, &value, false)
{}

YXmlStreamAttribute::YXmlStreamAttribute(const YStringRef &namespaceUri,
                                         const YStringRef &qualifiedName, int nameOffset,
                                         const YStringRef &value, bool isDefault)
    : m_name(YStringRef(qualifiedName.string(), qualifiedName.position() + nameOffset,
                        qualifiedName.size() - nameOffset)),
      m_namespaceUri(namespaceUri), m_qualifiedName(qualifiedName), m_value(value),
      m_isDefault(isDefault)
{}

YStringRef YXmlStreamAttribute::prefix() const
{
    // For "a:b" the size is 3 - 1 - 1 = 1. For a plain "b" it would be 1 - 1 - 1 = -1, which the
    // clamp turns into 0.
    const int size = std::max(m_qualifiedName.size() - m_name.size() - 1, 0);
    return {m_qualifiedName.string(), m_qualifiedName.position(), size};
}

bool YXmlStreamAttribute::operator==(const YXmlStreamAttribute &other) const
{
    if (m_value != other.m_value)
        return false;
    // Without a namespace the prefix counts as part of the name. With one it does not: "a:x" and
    // "b:x" are equal if their URIs and values agree.
    if (namespaceUri().isNull())
        return m_qualifiedName == other.m_qualifiedName;
    return m_namespaceUri == other.m_namespaceUri && m_name == other.m_name;
}

YStringRef YXmlStreamAttributes::value(const YString &namespaceUri, const YString &name) const
{
    return valueOf(*this, namespaceUri, name);
}

YStringRef YXmlStreamAttributes::value(const YString &namespaceUri, const YLatin1String &name) const
{
    return valueOf(*this, namespaceUri, name);
}

YStringRef YXmlStreamAttributes::value(const YLatin1String &namespaceUri,
                                       const YLatin1String &name) const
{
    return valueOf(*this, namespaceUri, name);
}

YStringRef YXmlStreamAttributes::value(const YString &qualifiedName) const
{
    return valueOf(*this, qualifiedName);
}

YStringRef YXmlStreamAttributes::value(const YLatin1String &qualifiedName) const
{
    return valueOf(*this, qualifiedName);
}

void YXmlStreamAttributes::append(const YString &namespaceUri, const YString &name,
                                  const YString &value)
{
    append(YXmlStreamAttribute(namespaceUri, name, value));
}

void YXmlStreamAttributes::append(const YString &qualifiedName, const YString &value)
{
    append(YXmlStreamAttribute(qualifiedName, value));
}

} // namespace Tovrane
