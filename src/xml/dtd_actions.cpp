// The actions for the document type declaration and the declarations inside it.

#include "xml/reader_private.h"

#include <tovrane/xml/xml_utils.h>

#include <utility>

namespace Tovrane {

using namespace xml;
using enum Terminal;

void YXmlStreamReaderPrivate::nameDoctype()
{
    m_doctype.name = m_text.toString(symbol(1).localName());
}

void YXmlStreamReaderPrivate::findExternalId()
{
    findKeyword({SYSTEM, PUBLIC});
}

void YXmlStreamReaderPrivate::checkPublicId()
{
    if (!YXmlUtils::isPublicID(stringOf(1)))
        refuse("%1 is an invalid PUBLIC identifier.", viewOf(1));
}

void YXmlStreamReaderPrivate::nameSystemSubset()
{
    m_doctype.systemId = stringOf(2);
    m_dtd.mayBeIncomplete = true;
}

void YXmlStreamReaderPrivate::namePublicSubset()
{
    m_doctype.publicId = stringOf(2);
    m_doctype.systemId = stringOf(4);
    m_dtd.mayBeIncomplete = true;
}

void YXmlStreamReaderPrivate::endDoctype()
{
    report(Reader::DTD);
    // Ends the recording that findDeclarationKeyword() began. The token refers to the string in
    // `m_doctype`, so that string has to stay as it is while the token is in use.
    m_doctype.text = m_input.endRecording();
    m_token.text = &m_doctype.text;
}

const YXmlStreamReaderPrivate::DeclarationLists &YXmlStreamReaderPrivate::fetchDeclarations()
{
    // Only a call that finds something new replaces the fetched lists. A second call in a row
    // gives the same lists again, and a reference from an earlier call shows the new content after
    // a replacement.
    if (!m_newDeclarations.notations.isEmpty() || !m_newDeclarations.entities.isEmpty())
        m_fetchedDeclarations = std::exchange(m_newDeclarations, {});
    return m_fetchedDeclarations;
}

// Elements

void YXmlStreamReaderPrivate::findContentKeyword()
{
    findKeyword({EMPTY, ANY});
}

void YXmlStreamReaderPrivate::findPcdata()
{
    findKeyword({PCDATA});
}

// Attribute lists

void YXmlStreamReaderPrivate::beginAttributeDefinition()
{
    if (!findKeyword({CDATA, ID, IDREF, IDREFS, ENTITY, ENTITIES, NMTOKEN, NMTOKENS, NOTATION}))
        return;
    // Pushed first, because the actions for the type and the default value fill in the last
    // definition.
    m_definitions.push_back({stringOf(2), symbol(2).nameOffset});
    m_normalizesSpace = true;
}

void YXmlStreamReaderPrivate::defineAsCdata()
{
    m_definitions.back().isCdata = true;
}

void YXmlStreamReaderPrivate::findDefaultKeyword()
{
    findKeyword({REQUIRED, IMPLIED, FIXED});
}

void YXmlStreamReaderPrivate::defineDefaultValue()
{
    defineDefault(stringOf(1));
}

void YXmlStreamReaderPrivate::defineFixedValue()
{
    defineDefault(stringOf(4));
}

void YXmlStreamReaderPrivate::defineDefault(const YString &value)
{
    // The type has to be known by now, so defineAsCdata() must have run before. For other types
    // the white space is reduced, as addAttribute() does with the values given in a tag.
    AttributeDefinition &definition = m_definitions.back();
    definition.defaultValue = definition.isCdata ? value : value.simplified();
}

/// The first definition of an attribute holds.
void YXmlStreamReaderPrivate::endAttributeList()
{
    m_normalizesSpace = false;
    // Emptied even when the declarations are ignored, or these definitions would land on the next
    // element.
    const std::vector<AttributeDefinition> definitions = std::exchange(m_definitions, {});
    if (ignoresDeclarations())
        return;

    AttributeList &list = m_dtd.attributeLists[std::u16string(viewOf(3))];
    for (const AttributeDefinition &definition : definitions) {
        // For `a CDATA "1" a CDATA "2"` the second emplace() changes nothing, and the default
        // stays `1`. A later ATTLIST for the same element adds to this list under the same rule.
        const auto [entry, isNew] =
            list.definitions.emplace(view(definition.qualifiedName), definition);
        // The pointer goes to the entry in the map, as the local copy dies with this call; entries
        // must therefore keep their address while the map grows.
        if (isNew && !definition.defaultValue.isNull())
            list.defaults.push_back(&entry->second);
    }
}

// Entities

void YXmlStreamReaderPrivate::beginGeneralEntity()
{
    if (findKeyword({SYSTEM, PUBLIC}))
        beginEntity(stringOf(3), false);
}

void YXmlStreamReaderPrivate::beginParameterEntity()
{
    if (findKeyword({SYSTEM, PUBLIC}))
        beginEntity(stringOf(5), true);
}

void YXmlStreamReaderPrivate::beginEntity(const YString &name, bool isParameter)
{
    // Clears the identifiers and the notation of the declaration before, since endEntity() judges
    // by whether they are null.
    m_entity = {};
    m_entity.m_name = name;
    m_isParameterEntity = isParameter;
}

void YXmlStreamReaderPrivate::nameSystemEntity()
{
    if (findNdata())
        m_entity.m_systemId = stringOf(3);
}

void YXmlStreamReaderPrivate::namePublicEntity()
{
    if (!findNdata())
        return;
    m_entity.m_publicId = stringOf(3);
    m_entity.m_systemId = stringOf(5);
}

/// The keyword counts only behind white space. Returns false when it cannot yet tell.
bool YXmlStreamReaderPrivate::findNdata()
{
    if (!isComplete(m_scanner.space()))
        return false;
    // When no space follows the identifier, the text still ends with its closing quote, because
    // unquote() trims the symbol and not the text. `"a.gif">` therefore gives true without a
    // search for NDATA.
    const char16_t last = m_text.view(m_text.from(0)).back();
    return !isSpace(last) || findKeyword({NDATA});
}

void YXmlStreamReaderPrivate::endInternalEntity()
{
    m_entity.m_value = stringOf(2);
    endEntity();
}

void YXmlStreamReaderPrivate::endUnparsedEntity()
{
    if (m_isParameterEntity)
        return refuse("NDATA in parameter entity declaration.");
    m_entity.m_notationName = stringOf(3);
    endEntity();
}

/// The first declaration of an entity holds.
void YXmlStreamReaderPrivate::endEntity()
{
    if (ignoresDeclarations())
        return;
    // A repeated declaration is put on this list too, though emplace() below keeps the first one
    // for reading the document.
    m_newDeclarations.entities.append(m_entity);

    NameMap<Entity> &table = m_isParameterEntity ? m_dtd.parameterEntities : m_dtd.generalEntities;
    table.emplace(view(m_entity.name()), Entity{.text = m_entity.value().toString(),
                                                .isExternal = !m_entity.systemId().isNull(),
                                                .isUnparsed = !m_entity.notationName().isNull()});
}

// Notations

void YXmlStreamReaderPrivate::beginNotation()
{
    // The name moves to place 1, where declareNotation() reads it once the identifiers have
    // followed.
    symbol(1) = symbol(3);
    findExternalId();
}

void YXmlStreamReaderPrivate::endSystemNotation()
{
    declareNotation({}, stringOf(3));
}

void YXmlStreamReaderPrivate::endPublicNotation()
{
    declareNotation(stringOf(3), {});
}

void YXmlStreamReaderPrivate::endPublicAndSystemNotation()
{
    declareNotation(stringOf(3), stringOf(5));
}

void YXmlStreamReaderPrivate::declareNotation(const YString &publicId, const YString &systemId)
{
    YXmlStreamNotationDeclaration notation;
    notation.m_name = stringOf(1);
    notation.m_publicId = publicId;
    notation.m_systemId = systemId;
    m_newDeclarations.notations.append(notation);
}

} // namespace Tovrane
