// The actions for tags: their names, attributes and namespaces.

#include "xml/reader_private.h"

#include <algorithm>

namespace Tovrane {

using namespace xml;

namespace {

constexpr View Xmlns = u"xmlns";
constexpr View XmlnsPrefix = u"xmlns:";

/// Removes the spaces at both ends and those that follow another, and returns the size left.
int collapseSpaces(std::span<char16_t> value)
{
    int size = 0;
    // Works in place: `size` never passes the unit being read, so no unread unit is overwritten.
    // From two spaces, `a`, two spaces, `b` and a space, 4 units are kept, and the last line drops
    // the trailing space to leave the 3 of `a b`.
    for (const char16_t unit : value) {
        if (unit != u' ' || (size > 0 && value[size - 1] != u' '))
            value[size++] = unit;
    }
    return size > 0 && value[size - 1] == u' ' ? size - 1 : size;
}

bool isLegalBinding(View prefix, View uri)
{
    // The prefix `xml` and its namespace go only with each other, and neither `xmlns` nor its
    // namespace can be bound. An empty URI is legal only without a prefix: `xmlns=""` passes,
    // `xmlns:a=""` does not.
    if (prefix == Xmlns || uri == XmlnsNamespace || (prefix == u"xml") != (uri == XmlNamespace))
        return false;
    return prefix.empty() || !uri.empty();
}

/// Returns whether two attributes have the same key.
template <typename Key>
bool hasDuplicates(const YXmlStreamAttributes &attributes, Key key)
{
    constexpr int MostForPairwise = 16;

    // In a short list each attribute is compared with those before it, which needs no extra
    // memory; a longer one is sorted, so that the cost does not grow with the square of the count.
    if (attributes.size() <= MostForPairwise) {
        for (auto it = attributes.begin(); it != attributes.end(); ++it) {
            if (std::ranges::find(attributes.begin(), it, key(*it), key) != it)
                return true;
        }
        return false;
    }
    std::vector<decltype(key(attributes.first()))> keys(attributes.size());
    std::ranges::transform(attributes, keys.begin(), key);
    std::ranges::sort(keys);
    return std::ranges::adjacent_find(keys) != keys.end();
}

} // namespace

void YXmlStreamReaderPrivate::beginTag()
{
    const Tag &tag = pushTag(viewOf(2), symbol(2).nameOffset);
    if (m_names.hasFailed())
        return starve();

    // A new number puts every `lastGivenIn` from earlier tags out of date at once, so none has to
    // be reset.
    ++m_tagNumber;
    m_normalizesSpace = true;
    m_attributeList = lookUp(m_dtd.attributeLists, viewOf(2));
    setElementName(tag);
    m_token.prefix = m_names.share(tag.name.prefix());
    if (!isNCName(view(m_token.name))
        || (!m_token.prefix.isEmpty() && !isNCName(view(m_token.prefix))))
        refuse("Invalid XML name.");
}

void YXmlStreamReaderPrivate::addAttribute()
{
    Slice value = symbol(5);
    if (auto *const definition =
            m_attributeList ? lookUp(m_attributeList->definitions, viewOf(1)) : nullptr) {
        definition->lastGivenIn = m_tagNumber;
        // Only the local slice gets shorter; whatever follows the value in the text is not moved.
        if (!definition->isCdata)
            value.size = collapseSpaces(m_text.edit(value));
    }

    // Without an open tag, the attribute belongs to the XML declaration.
    if (!m_tags.empty() && declaresNamespace(viewOf(1)))
        declareNamespace(viewOf(1), m_text.toString(value));
    else
        m_givenAttributes.push_back({symbol(1), value});
}

template <typename Visit>
void YXmlStreamReaderPrivate::forEachMissingDefault(Visit visit)
{
    if (!m_attributeList)
        return;
    for (const AttributeDefinition *definition : m_attributeList->defaults) {
        if (definition->lastGivenIn != m_tagNumber)
            visit(*definition);
    }
}

void YXmlStreamReaderPrivate::endStartTag()
{
    report(Reader::StartElement);
    forEachMissingDefault([&](const AttributeDefinition &attribute) {
        if (declaresNamespace(view(attribute.qualifiedName)))
            declareNamespace(view(attribute.qualifiedName), attribute.defaultValue);
    });
    // Resolved only after all declarations of the tag, defaulted ones included, because the prefix
    // may come before its declaration, as in `<p:a xmlns:p="u">`.
    m_tags.back().declaration = resolvePrefix(view(m_token.prefix));
    setElementNamespace(m_tags.back());

    appendGivenAttributes();
    forEachMissingDefault([&](const AttributeDefinition &attribute) {
        if (!declaresNamespace(view(attribute.qualifiedName)))
            appendAttribute(&attribute.qualifiedName, attribute.nameOffset, &attribute.defaultValue,
                            true);
    });

    // One open tag means an element at the top level. A document may have one of these, the text
    // of an entity several.
    if (m_tags.size() == 1 && m_hasRoot && !m_isEntityChecker)
        refuse("Extra content at end of document.");
    m_hasRoot = true;
}

void YXmlStreamReaderPrivate::endEmptyElementTag()
{
    m_token.isEmptyElement = true;
    endStartTag();
}

void YXmlStreamReaderPrivate::endElement()
{
    closeElement();
    // Qualified names are compared, so `</b:x>` does not end `<a:x>` even if both prefixes stand
    // for the same URI.
    if (view(m_token.qualifiedName) != viewOf(3))
        refuse("Opening and ending tag mismatch.");
}

void YXmlStreamReaderPrivate::closeElement()
{
    report(Reader::EndElement);
    // Has to come before popTag(), because leaving the element can take away the declaration that
    // the tag points to.
    setElementNamespace(m_tags.back());
    setElementName(popTag());
}

void YXmlStreamReaderPrivate::setElementName(const Tag &tag)
{
    m_token.qualifiedName = m_names.share(tag.name);
    m_token.name = m_names.share(tag.name.localName());
}

/// The token gets a copy, because at `EndElement` the declaration may have gone out of scope.
void YXmlStreamReaderPrivate::setElementNamespace(const Tag &tag)
{
    if (tag.declaration == NoDeclaration)
        return;
    m_elementNamespace = m_declarations[tag.declaration].uri;
    m_token.namespaceUri = &m_elementNamespace;
}

bool YXmlStreamReaderPrivate::declaresNamespace(View attributeName) const
{
    return m_processesNamespaces
           && (attributeName == Xmlns || attributeName.starts_with(XmlnsPrefix));
}

void YXmlStreamReaderPrivate::declareNamespace(View attributeName, const YString &uri)
{
    // `xmlns` has 5 units, so substr(5) gives the empty prefix of the default namespace; for
    // `xmlns:a` substr(6) gives `a`. Without the minimum, substr(6) would throw on the short name.
    const View prefix = attributeName.substr(std::min(attributeName.size(), XmlnsPrefix.size()));
    if (isDeclaredByThisTag(prefix))
        refuse("Attribute redefined.");
    else if (isLegalBinding(prefix, view(uri)))
        declare(strings::toString(prefix), uri);
    else
        refuse("Illegal namespace declaration.");
}

/// Returns whether the start tag being read has declared `prefix` already. The reader's caller may
/// have added declarations of its own since.
bool YXmlStreamReaderPrivate::isDeclaredByThisTag(View prefix) const
{
    // Follows the declarations of this prefix from the newest to those they hide, and stops at the
    // first that an outer tag made. NoDeclaration must be lower than any index, so that it ends
    // the loop too.
    for (int i = findPrefix(prefix); i >= m_tags.back().firstDeclaration;
         i = m_declarations[i].hidden) {
        if (!m_declarations[i].isExtra)
            return true;
    }
    return false;
}

/// Returns what findPrefix() does, and refuses a prefix that lacks the declaration it needs.
int YXmlStreamReaderPrivate::resolvePrefix(View prefix)
{
    const int declaration = findPrefix(prefix);
    // Without namespace processing, a prefix needs no declaration. Once the reader is in error
    // nothing more is refused here, so the earlier message stands.
    if (declaration == NoDeclaration && m_processesNamespaces && !prefix.empty()
        && m_type != Reader::Invalid)
        refuse("Namespace prefix '%1' not declared", prefix);
    return declaration;
}

void YXmlStreamReaderPrivate::appendGivenAttributes()
{
    for (const auto &[name, value] : m_givenAttributes)
        appendAttribute(m_text.share(name), name.nameOffset, m_text.share(value), false);
    m_givenAttributes.clear();

    // With `a` and `b` bound to the same URI, `a:x` and `b:x` are the same attribute; without
    // namespace processing the qualified names count, and these differ.
    const auto identity = [this](const YXmlStreamAttribute &attribute) {
        return std::pair(view(m_processesNamespaces ? attribute.name() : attribute.qualifiedName()),
                         view(attribute.namespaceUri()));
    };
    if (hasDuplicates(m_attributes, identity))
        refuse("Attribute redefined.");
}

// `nameOffset` is where the local name starts: 2 in `a:x`, which leaves the one unit in front of
// the colon as the prefix, and 0 for a name without a prefix.
void YXmlStreamReaderPrivate::appendAttribute(const YStringRef &name, int nameOffset,
                                              const YStringRef &value, bool isDefault)
{
    // The default namespace does not apply to attributes.
    const int declaration =
        nameOffset > 0 ? resolvePrefix(view(name).substr(0, nameOffset - 1)) : NoDeclaration;
    const YString *const uri =
        declaration == NoDeclaration ? nullptr : &m_declarations[declaration].uri;
    m_attributes.append(YXmlStreamAttribute(uri, name, nameOffset, value, isDefault));
}

} // namespace Tovrane
