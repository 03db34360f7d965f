#pragma once

#include <tovrane/core/byte_array.h>
#include <tovrane/xml/xml_stream_values.h>

#include <memory>

namespace Tovrane {

class YIODevice;

/// Supplies the text of entities that a document uses without declaring them.
class Y_CORE_EXPORT YXmlStreamEntityResolver {
public:
    virtual ~YXmlStreamEntityResolver();

    /// Returns the null string. It is there for subclasses; the reader never calls it.
    virtual YString resolveEntity(const YString &publicId, const YString &systemId);
    /// Returns the replacement text of the entity, or the null string (the default) for none.
    virtual YString resolveUndeclaredEntity(const YString &name);
};

/// Reads an XML 1.0 document with namespaces, token by token:
///
///     while (!reader.atEnd()) {
///         if (reader.readNext() == YXmlStreamReader::StartElement)
///             use(reader.name(), reader.attributes());
///     }
///     if (reader.hasError())
///         report(reader.lineNumber(), reader.errorString());
///
/// The document may arrive in pieces. Where they run out, the token is `Invalid` with the error
/// `PrematureEndOfDocumentError`, and reading goes on from there once more has arrived. Every other
/// error is final. Input that is whole (the data of a constructor, a device that is not sequential,
/// at its end) does not wait for the rest of a character that it cuts short: that is an encoding
/// error.
///
/// The reader does not validate and fetches nothing external. It expands internal entities, up to
/// 8 Mi characters or 100 times the input read, whichever is more.
///
/// A YStringRef from the reader lasts until the next readNext(), clear() or setDevice(). The reader
/// owns neither its device nor its resolver, and one thread at a time uses it.
class Y_CORE_EXPORT YXmlStreamReader {
public:
    enum TokenType {
        NoToken,
        Invalid,       ///< See error() and errorString().
        StartDocument, ///< Comes with or without an XML declaration.
        EndDocument,   ///< The root element is closed and the input used up.
        StartElement,
        EndElement, ///< Follows at once on the `StartElement` of an empty-element tag.
        Characters,
        Comment,
        DTD,             ///< Comes after the comments and instructions inside it.
        EntityReference, ///< To an entity that is not declared here and need not be.
        ProcessingInstruction,
    };

    enum Error {
        NoError,
        UnexpectedElementError, ///< From readElementText().
        CustomError,            ///< From raiseError().
        NotWellFormedError,
        PrematureEndOfDocumentError,
    };

    // Input

    /// Make a reader without input, one as after setDevice(), or one as after addData(). The data
    /// of the last three is whole until addData() brings more.
    YXmlStreamReader();
    explicit YXmlStreamReader(YIODevice *device);
    explicit YXmlStreamReader(const YByteArray &data);
    explicit YXmlStreamReader(const YString &data);
    explicit YXmlStreamReader(const char *data);
    ~YXmlStreamReader();
    YXmlStreamReader(const YXmlStreamReader &) = delete;
    YXmlStreamReader &operator=(const YXmlStreamReader &) = delete;

    /// Starts afresh on `device`, which may be null. Only the entity resolver and the extra
    /// namespace declarations stay.
    void setDevice(YIODevice *device);
    YIODevice *device() const;
    /// Starts afresh without input.
    void clear();

    /// Add to the input; with a device they only warn. Once a string has been added, the encoding
    /// that the XML declaration names is not applied.
    void addData(const YByteArray &data);
    void addData(const YString &data);
    void addData(const char *data);

    // Settings

    /// When off, "xmlns" attributes are ordinary ones and prefixes need no declaration. It is on
    /// for a new reader and after clear() and setDevice().
    void setNamespaceProcessing(bool enabled);
    bool namespaceProcessing() const;

    /// Declare namespaces as if the enclosing element had done so.
    void addExtraNamespaceDeclaration(const YXmlStreamNamespaceDeclaration &declaration);
    void addExtraNamespaceDeclarations(const YXmlStreamNamespaceDeclarations &declarations);

    /// Sets whom to ask about undeclared entities; null for nobody.
    void setEntityResolver(YXmlStreamEntityResolver *resolver);
    YXmlStreamEntityResolver *entityResolver() const;

    // Reading

    /// Reads the next token and returns its type.
    TokenType readNext();
    /// At a `StartElement`, reads to its end and returns the text in between; a child element is an
    /// `UnexpectedElementError`. At any other token, returns the null string.
    YString readElementText();
    /// Returns true after a final error, and at an end, premature or not, while no input waits.
    bool atEnd() const;

    /// Return the place reached in the input. Lines count from 1 and include those of expanded
    /// entities; the other two count UTF-16 units of the document from 0.
    yint64 lineNumber() const;
    yint64 columnNumber() const;
    yint64 characterOffset() const;

    // The current token

    /// Return the type of the token, as a number or as the name of its enumerator.
    TokenType tokenType() const;
    YString tokenString() const;

    bool isStartDocument() const { return tokenType() == StartDocument; }
    bool isEndDocument() const { return tokenType() == EndDocument; }
    bool isStartElement() const { return tokenType() == StartElement; }
    bool isEndElement() const { return tokenType() == EndElement; }
    bool isCharacters() const { return tokenType() == Characters; }
    bool isComment() const { return tokenType() == Comment; }
    bool isDTD() const { return tokenType() == DTD; }
    bool isEntityReference() const { return tokenType() == EntityReference; }
    bool isProcessingInstruction() const { return tokenType() == ProcessingInstruction; }

    /// Returns whether the token is `Characters` of plain white space, neither escaped nor CDATA.
    bool isWhitespace() const;
    /// Returns whether the token is `Characters` from a CDATA section.
    bool isCDATA() const;

    /// Returns the content of `Characters` or a `Comment`, or the `DTD` as it is written.
    YStringRef text() const;

    /// Return the parts of an element's name. name() also serves `EntityReference`, and prefix()
    /// only `StartElement`.
    YStringRef name() const;
    YStringRef prefix() const;
    YStringRef qualifiedName() const;
    YStringRef namespaceUri() const;

    /// Returns the attributes of a `StartElement` in their order, then the defaults of the DTD.
    YXmlStreamAttributes attributes() const;
    /// Returns the namespaces that a `StartElement` declares.
    YXmlStreamNamespaceDeclarations namespaceDeclarations() const;

    /// Return the parts of a `ProcessingInstruction`. The data is null for "<?target?>".
    YStringRef processingInstructionTarget() const;
    YStringRef processingInstructionData() const;

    /// Return what the XML declaration says, while the token is `StartDocument`.
    YStringRef documentVersion() const;
    YStringRef documentEncoding() const;
    /// Returns whether the XML declaration said standalone="yes".
    bool isStandaloneDocument() const;

    /// Return what the document type declaration says, while the token is `DTD`.
    YStringRef dtdName() const;
    YStringRef dtdPublicId() const;
    YStringRef dtdSystemId() const;

    /// Return the declarations of the `DTD`, in their order. Those that were fetched earlier, at a
    /// comment or an instruction inside it, are left out once there are new ones.
    YXmlStreamNotationDeclarations notationDeclarations() const;
    YXmlStreamEntityDeclarations entityDeclarations() const;

    // Errors

    /// Describe the error while the token is `Invalid`; otherwise `NoError`, null and false.
    Error error() const;
    YString errorString() const;
    bool hasError() const { return error() != NoError; }

    /// Ends the reading with a `CustomError`; a null message becomes "Invalid document.".
    void raiseError(const YString &message = YString());

private:
    std::unique_ptr<YXmlStreamReaderPrivate> d;
};

} // namespace Tovrane
