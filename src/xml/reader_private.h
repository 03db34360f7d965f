#pragma once

#include <tovrane/xml/xml_stream_reader.h>

#include "xml/dtd.h"
#include "xml/scanner.h"
#include "xml/tag_stack.h"

namespace Tovrane {

/// The parser behind YXmlStreamReader, good for one document.
///
/// parser.cpp runs the automaton of xml.grammar until an action reports a token. An action whose
/// scan starves is run again from its start when more input has arrived, so it scans before it does
/// anything that must not be done twice.
class YXmlStreamReaderPrivate : public YXmlStreamTagStack {
public:
    using Reader = YXmlStreamReader;

    explicit YXmlStreamReaderPrivate(YIODevice *device = nullptr);

    /// Returns a parser for the next document, with what outlasts a reset.
    std::unique_ptr<YXmlStreamReaderPrivate> successor(YIODevice *device) const;
    /// Moves on to the next token.
    void readNext();
    /// Makes the token `Invalid`, whatever it was.
    void setError(Reader::Error error, const YString &message);
    static YString tr(const char *text);

    // The actions of xml.grammar

    // document_actions.cpp
    void findVersion();
    void endXmlDeclaration();
    void endDocument();
    void scanInstruction();
    void endBareInstruction();
    void findDeclarationKeyword();
    void scanComment();
    void endComment();
    void scanCdata();
    void scanContent();
    void endCharacters();
    void scanLiteral();
    void normalizeSpace();
    void unquote();
    void scanQualifiedName();
    void scanPlainName();
    void scanNameToken();
    void scanSpace();

    // element_actions.cpp
    void beginTag();
    void addAttribute();
    void endStartTag();
    void endEmptyElementTag();
    void endElement();

    // reference_actions.cpp
    void replaceCharacterReference();
    void expandInContent();
    void expandInAttribute();
    void expandParameterEntity();
    void closeEntity();
    void reportUnresolvedEntity();

    // dtd_actions.cpp
    void nameDoctype();
    void findExternalId();
    void checkPublicId();
    void nameSystemSubset();
    void namePublicSubset();
    void endDoctype();
    void findContentKeyword();
    void findPcdata();
    void beginAttributeDefinition();
    void defineAsCdata();
    void findDefaultKeyword();
    void defineDefaultValue();
    void defineFixedValue();
    void endAttributeList();
    void beginGeneralEntity();
    void beginParameterEntity();
    void nameSystemEntity();
    void namePublicEntity();
    void endInternalEntity();
    void endUnparsedEntity();
    void endEntity();
    void beginNotation();
    void endSystemNotation();
    void endPublicNotation();
    void endPublicAndSystemNotation();

private:
    friend class YXmlStreamReader;

    using Slice = xml::Slice;
    using Terminal = xml::Terminal;
    using View = xml::View;

    /// A symbol on the parser's stack, and the state behind it. Only the rules with an action keep
    /// the size of their text.
    struct StackEntry {
        Slice text;
        int state = xml::grammar::StartState;
    };

    struct GivenAttribute {
        Slice name;
        Slice value;
    };

    /// What the accessors return for the current token.
    struct TokenData {
        YStringRef text, name, prefix, qualifiedName, namespaceUri;
        YStringRef target, data;      ///< of an instruction
        YStringRef version, encoding; ///< of the XML declaration
        bool isCdata = false;
        bool hasEscapes = false;
        bool isEmptyElement = false;
    };

    struct Doctype {
        YString name, publicId, systemId, text;
    };

    struct DeclarationLists {
        YXmlStreamNotationDeclarations notations;
        YXmlStreamEntityDeclarations entities;
    };

    // parser.cpp
    void leaveToken();
    void beginDocument();
    void parse();
    bool readLookahead();
    void shift(int state);
    void reduce(const xml::grammar::Rule &rule);
    void finishReduction(const xml::grammar::Rule &rule);
    bool isComplete(xml::Scanner::Result result);
    bool findKeyword(std::initializer_list<Terminal> keywords);
    void report(Reader::TokenType type);
    void starve();
    void refuse(const YString &message);
    void refuse(const char *message) { refuse(tr(message)); }
    void refuse(const char *message, View subject);
    void refuseLookahead();
    void refuseTerminal(Terminal terminal);

    /// Return symbol `i`, counted from 1, of the rule being reduced. The first one's text becomes
    /// that of the rule's left side.
    Slice &symbol(int i) { return m_stack[m_top + i - 1].text; }
    View viewOf(int i) { return m_text.view(symbol(i)); }
    YString stringOf(int i) { return m_text.toString(symbol(i)); }

    // document_actions.cpp
    void endRun(xml::Scanner::Result result);
    void applyPseudoAttributes();
    bool applyEncoding(const YString &name);

    // element_actions.cpp
    bool declaresNamespace(View attributeName) const;
    void declareNamespace(View attributeName, const YString &uri);
    bool isDeclaredByThisTag(View prefix) const;
    int resolvePrefix(View prefix);
    void appendGivenAttributes();
    void appendAttribute(const YStringRef &name, int nameOffset, const YStringRef &value,
                         bool isDefault);
    template <typename Visit>
    void forEachMissingDefault(Visit visit);
    void setElementName(const Tag &tag);
    void setElementNamespace(const Tag &tag);
    void closeElement();

    // reference_actions.cpp
    bool mustDeclareEntities() const;
    void replaceReference(View text);
    bool replacePredefinedEntity();
    xml::Entity *findGeneralEntity();
    void open(xml::Entity &entity, bool isInAttribute);
    void expand(xml::Entity &entity, bool isInAttribute);
    void expandChecked(xml::Entity &entity, bool isInAttribute);
    bool acceptsAsContent(const YString &text);

    // dtd_actions.cpp
    bool ignoresDeclarations() const { return m_dtd.hasGap && !m_isStandalone; }
    bool findNdata();
    void defineDefault(const YString &value);
    void beginEntity(const YString &name, bool isParameter);
    void declareNotation(const YString &publicId, const YString &systemId);
    const DeclarationLists &fetchDeclarations();

    // The automaton
    xml::Input m_input;
    xml::TextBuffer m_text; ///< of the symbols that were shifted since the last token
    xml::Scanner m_scanner{m_input, m_text};
    std::vector<StackEntry> m_stack;
    int m_top = 0;
    std::optional<xml::Scanner::Token> m_lookahead;
    const xml::grammar::Rule *m_starvedRule = nullptr;

    // The current token
    Reader::TokenType m_type = Reader::NoToken;
    Reader::Error m_error = Reader::NoError;
    YString m_errorString;
    TokenData m_token;
    YXmlStreamAttributes m_attributes;
    YXmlStreamNamespaceDeclarations m_tagDeclarations; ///< made on request
    YString m_elementNamespace;

    // The document
    bool m_processesNamespaces = true;
    bool m_hasBegun = false;
    bool m_isStandalone = false;
    bool m_hasRoot = false;
    bool m_normalizesSpace = false; ///< literals are attribute values

    // The start tag being read
    yint64 m_tagNumber = 0;
    std::vector<GivenAttribute> m_givenAttributes;
    xml::AttributeList *m_attributeList = nullptr;

    // The DTD
    xml::Dtd m_dtd;
    Doctype m_doctype;
    DeclarationLists m_newDeclarations;
    DeclarationLists m_fetchedDeclarations;
    std::vector<xml::AttributeDefinition> m_definitions; ///< of the ATTLIST being read
    YXmlStreamEntityDeclaration m_entity;                ///< being read
    bool m_isParameterEntity = false;

    // References
    YXmlStreamEntityResolver *m_resolver = nullptr;
    xml::NameMap<xml::Entity> m_resolvedEntities; ///< since no entity was last open
    std::vector<xml::Entity *> m_openEntities;
    yint64 m_expandedUnits = 0;
    YString m_unresolvedName;
    std::unique_ptr<YXmlStreamReaderPrivate> m_entityChecker;
    bool m_isEntityChecker = false;
};

} // namespace Tovrane
