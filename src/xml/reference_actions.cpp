// The actions for references to characters and entities. In all their rules the first symbol is the
// "&" or "%", and an entity's name is the second.

#include "xml/reader_private.h"

#include "core/bytes/latin1.h"
#include "core/unicode/tables.h"

#include <tovrane/xml/xml_utils.h>

namespace Tovrane {

using namespace xml;

namespace {

/// Entities may expand to so many units in any document, and beyond that in proportion to it.
constexpr yint64 FreeExpansion = 8 * 1024 * 1024;
constexpr yint64 MostAmplification = 100;

constexpr std::pair<View, View> PredefinedEntities[] = {
    {u"lt", u"<"}, {u"gt", u">"}, {u"amp", u"&"}, {u"apos", u"'"}, {u"quot", u"\""},
};

/// Returns the character that "65" or "x41" stands for, or nothing when XML has no such character.
std::optional<uint> referencedCharacter(View digits)
{
    const int base = digits.starts_with(u'x') ? 16 : 10;
    uint codePoint = 0;
    for (const char16_t unit : digits.substr(base == 16 ? 1 : 0)) {
        const int digit = latin1::digitValue(unit, base);
        codePoint = codePoint * base + digit;
        if (digit < 0 || codePoint > unicode::LastCodePoint)
            return std::nullopt;
    }
    if (codePoint < unicode::FirstSupplementary && !YXmlUtils::isChar(char16_t(codePoint)))
        return std::nullopt;
    return codePoint;
}

} // namespace

void YXmlStreamReaderPrivate::replaceCharacterReference()
{
    Slice digits = m_text.from(symbol(3).position);
    --digits.size;
    const std::optional<uint> codePoint = referencedCharacter(m_text.view(digits));
    if (!codePoint)
        return refuse("Invalid character reference.");

    char16_t units[2];
    replaceReference({units, unicode::putCodePoint(units, *codePoint)});
}

void YXmlStreamReaderPrivate::expandInContent()
{
    if (replacePredefinedEntity())
        return;

    Entity *const entity = findGeneralEntity();
    if (!entity) {
        // The characters before the reference are reported first.
        m_unresolvedName = stringOf(2);
        m_lookahead = {Terminal::UNRESOLVED_ENTITY};
        replaceReference({});
    } else if (entity->isUnparsed) {
        refuse("Reference to unparsed entity '%1'.", viewOf(2));
    } else {
        expandChecked(*entity, false);
    }
}

/// A reference that can be neither expanded nor refused stays in the value as it is.
void YXmlStreamReaderPrivate::expandInAttribute()
{
    if (replacePredefinedEntity())
        return;

    Entity *const entity = findGeneralEntity();
    if (entity && entity->isExternal)
        refuse("Reference to external entity '%1' in attribute value.", viewOf(2));
    else if (entity)
        expandChecked(*entity, true);
    else if (mustDeclareEntities())
        refuse("Entity '%1' not declared.", viewOf(2));
}

void YXmlStreamReaderPrivate::expandParameterEntity()
{
    Entity *const entity = lookUp(m_dtd.parameterEntities, viewOf(2));
    if (!entity) {
        if (mustDeclareEntities())
            refuse("Entity '%1' not declared.", viewOf(2));
        return;
    }
    m_dtd.mayBeIncomplete = true;
    if (entity->isExternal)
        m_dtd.hasGap = true;
    else
        expand(*entity, false);
}

void YXmlStreamReaderPrivate::closeEntity()
{
    m_openEntities.back()->isOpen = false;
    m_openEntities.pop_back();
    if (m_openEntities.empty())
        m_resolvedEntities.clear();
}

void YXmlStreamReaderPrivate::reportUnresolvedEntity()
{
    if (mustDeclareEntities())
        return refuse("Entity '%1' not declared.", view(m_unresolvedName));
    report(Reader::EntityReference);
    m_token.name = &m_unresolvedName;
}

bool YXmlStreamReaderPrivate::mustDeclareEntities() const
{
    return !m_isEntityChecker && (m_isStandalone || !m_dtd.mayBeIncomplete);
}

/// Puts `text` in the reference's place, where it is not read again and so cannot be markup.
void YXmlStreamReaderPrivate::replaceReference(View text)
{
    m_text.resize(symbol(1).position);
    m_text.append(text);
    m_token.hasEscapes |= !text.empty();
}

bool YXmlStreamReaderPrivate::replacePredefinedEntity()
{
    const auto found =
        std::ranges::find(PredefinedEntities, viewOf(2), &std::pair<View, View>::first);
    if (found == std::end(PredefinedEntities))
        return false;
    replaceReference(found->second);
    return true;
}

/// Returns the entity that the DTD declares or else the resolver knows, or null.
Entity *YXmlStreamReaderPrivate::findGeneralEntity()
{
    if (Entity *const declared = lookUp(m_dtd.generalEntities, viewOf(2)))
        return declared;

    const YString text = m_resolver ? m_resolver->resolveUndeclaredEntity(stringOf(2)) : YString();
    if (text.isNull())
        return nullptr;
    // The entry is there to find recursion. The resolver answers for the form of its text.
    Entity &resolved = m_resolvedEntities[std::u16string(viewOf(2))];
    resolved.text = text;
    resolved.isChecked = true;
    return &resolved;
}

/// Expands a general entity, whose text must be content with balanced tags.
void YXmlStreamReaderPrivate::expandChecked(Entity &entity, bool isInAttribute)
{
    if (!entity.isChecked && !entity.text.isEmpty()) {
        if (!m_entityChecker)
            m_entityChecker = std::make_unique<YXmlStreamReaderPrivate>();
        if (!m_entityChecker->acceptsAsContent(entity.text))
            return refuse("Invalid entity value.");
        entity.isChecked = true;
    }
    expand(entity, isInAttribute);
}

/// Removes the reference and has the entity's text read next.
void YXmlStreamReaderPrivate::expand(Entity &entity, bool isInAttribute)
{
    if (entity.isOpen)
        return refuse("Recursive entity detected.");

    m_expandedUnits += entity.text.size();
    if (m_expandedUnits > FreeExpansion && m_expandedUnits > MostAmplification * m_input.offset())
        return refuse("Entity expansion limit exceeded.");

    replaceReference({});
    open(entity, isInAttribute);
}

void YXmlStreamReaderPrivate::open(Entity &entity, bool isInAttribute)
{
    entity.isOpen = true;
    m_openEntities.push_back(&entity);
    m_input.enterEntity(entity.text, isInAttribute);
}

/// Parses `text` on its own, as the entity checker. What its references and prefixes stand for is
/// found out where it is expanded. After a refusal the checker is of no more use.
bool YXmlStreamReaderPrivate::acceptsAsContent(const YString &text)
{
    m_isEntityChecker = m_hasBegun = true;
    m_processesNamespaces = false;
    m_type = Reader::NoToken;
    m_top = 0;
    m_lookahead = {Terminal::PARSE_ENTITY};

    Entity entity{text};
    open(entity, false);
    while (m_type != Reader::EndDocument && m_type != Reader::Invalid)
        readNext();
    return m_type == Reader::EndDocument;
}

} // namespace Tovrane
