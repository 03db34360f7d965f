#pragma once

// The attributes and declarations that the XML reader hands out and the writer takes. They keep
// their texts alive, so they outlast the reader's token, and they may pass between threads as
// strings do. A YStringRef from one of them lasts as long as the value itself.

#include <tovrane/core/string.h>
#include <tovrane/core/string_ref.h>
#include <tovrane/core/vector.h>

namespace Tovrane {

class YXmlStreamReaderPrivate;

/// A run of units inside a string, of which it holds a shared copy.
class YXmlStreamStringRef {
public:
    YXmlStreamStringRef() = default;
    YXmlStreamStringRef(const YString &string) : m_string(string), m_size(string.size()) {}
    YXmlStreamStringRef(const YStringRef &text)
        : m_string(text.string() ? *text.string() : YString()), m_position(text.position()),
          m_size(text.size())
    {}

    /// Lets go of the string.
    void clear() { *this = YXmlStreamStringRef(); }

    operator YStringRef() const { return {&m_string, m_position, m_size}; }
    const YString *string() const { return &m_string; }
    int position() const { return m_position; }
    int size() const { return m_size; }

    /// Compares the runs by code unit.
    bool operator==(const YXmlStreamStringRef &other) const
    {
        return YStringRef(*this) == YStringRef(other);
    }

private:
    YString m_string;
    int m_position = 0;
    int m_size = 0;
};

Y_DECLARE_MOVABLE_TYPE(YXmlStreamStringRef);

/// One attribute of a start tag.
class Y_CORE_EXPORT YXmlStreamAttribute {
public:
    YXmlStreamAttribute() = default;
    /// Makes an attribute without a namespace, whose name is the part behind the first colon.
    YXmlStreamAttribute(const YString &qualifiedName, const YString &value);
    /// Makes an attribute whose qualified name is `name`.
    YXmlStreamAttribute(const YString &namespaceUri, const YString &name, const YString &value);

    YStringRef namespaceUri() const { return m_namespaceUri; }
    /// Return the name without its prefix, the name as written, and the prefix without its colon.
    YStringRef name() const { return m_name; }
    YStringRef qualifiedName() const { return m_qualifiedName; }
    YStringRef prefix() const;
    YStringRef value() const { return m_value; }

    /// Returns whether the tag left the attribute out and the DTD supplied it.
    bool isDefault() const { return m_isDefault; }

    /// Compares the values, and the namespaces and names; or the values and the qualified names
    /// when the namespace URI of this attribute is null.
    bool operator==(const YXmlStreamAttribute &other) const;

private:
    friend class YXmlStreamReaderPrivate;

    YXmlStreamAttribute(const YStringRef &namespaceUri, const YStringRef &qualifiedName,
                        int nameOffset, const YStringRef &value, bool isDefault);

    YXmlStreamStringRef m_name;
    YXmlStreamStringRef m_namespaceUri;
    YXmlStreamStringRef m_qualifiedName;
    YXmlStreamStringRef m_value;
    bool m_isDefault = false;
};

Y_DECLARE_MOVABLE_TYPE(YXmlStreamAttribute);

#ifdef Y_BUILDING_CORE
extern template class Y_CORE_EXPORT YVector<YXmlStreamAttribute>;
#endif

/// The attributes of a start tag.
class Y_CORE_EXPORT YXmlStreamAttributes : public YVector<YXmlStreamAttribute> {
public:
    /// Return the value of the first attribute of that name, or the null reference.
    YStringRef value(const YString &namespaceUri, const YString &name) const;
    YStringRef value(const YString &namespaceUri, const YLatin1String &name) const;
    YStringRef value(const YLatin1String &namespaceUri, const YLatin1String &name) const;
    YStringRef value(const YString &qualifiedName) const;
    YStringRef value(const YLatin1String &qualifiedName) const;

    /// Return whether value() gives one that is not null.
    bool hasAttribute(const YString &qualifiedName) const { return !value(qualifiedName).isNull(); }
    bool hasAttribute(const YLatin1String &qualifiedName) const
    {
        return !value(qualifiedName).isNull();
    }
    bool hasAttribute(const YString &namespaceUri, const YString &name) const
    {
        return !value(namespaceUri, name).isNull();
    }

    /// Add an attribute at the end.
    void append(const YString &namespaceUri, const YString &name, const YString &value);
    void append(const YString &qualifiedName, const YString &value);
    using YVector::append;
};

/// Binds a prefix, or with an empty prefix the default namespace, to a URI.
class Y_CORE_EXPORT YXmlStreamNamespaceDeclaration {
public:
    YXmlStreamNamespaceDeclaration() = default;
    YXmlStreamNamespaceDeclaration(const YString &prefix, const YString &namespaceUri)
        : m_prefix(prefix), m_namespaceUri(namespaceUri)
    {}

    YStringRef prefix() const { return m_prefix; }
    YStringRef namespaceUri() const { return m_namespaceUri; }

    bool operator==(const YXmlStreamNamespaceDeclaration &) const = default;

private:
    YXmlStreamStringRef m_prefix;
    YXmlStreamStringRef m_namespaceUri;
};

Y_DECLARE_MOVABLE_TYPE(YXmlStreamNamespaceDeclaration);

/// A NOTATION declaration of a DTD. An identifier that it does not give is null.
class Y_CORE_EXPORT YXmlStreamNotationDeclaration {
public:
    YStringRef name() const { return m_name; }
    YStringRef systemId() const { return m_systemId; }
    YStringRef publicId() const { return m_publicId; }

    bool operator==(const YXmlStreamNotationDeclaration &) const = default;

private:
    friend class YXmlStreamReaderPrivate;

    YXmlStreamStringRef m_name;
    YXmlStreamStringRef m_systemId;
    YXmlStreamStringRef m_publicId;
};

Y_DECLARE_MOVABLE_TYPE(YXmlStreamNotationDeclaration);

/// An ENTITY declaration of a DTD. The parts that it does not give are null.
class Y_CORE_EXPORT YXmlStreamEntityDeclaration {
public:
    YStringRef name() const { return m_name; }
    /// Returns the notation of an unparsed entity.
    YStringRef notationName() const { return m_notationName; }
    YStringRef systemId() const { return m_systemId; }
    YStringRef publicId() const { return m_publicId; }
    /// Returns the replacement text of an internal entity.
    YStringRef value() const { return m_value; }

    bool operator==(const YXmlStreamEntityDeclaration &) const = default;

private:
    friend class YXmlStreamReaderPrivate;

    YXmlStreamStringRef m_name;
    YXmlStreamStringRef m_notationName;
    YXmlStreamStringRef m_systemId;
    YXmlStreamStringRef m_publicId;
    YXmlStreamStringRef m_value;
};

Y_DECLARE_MOVABLE_TYPE(YXmlStreamEntityDeclaration);

using YXmlStreamNamespaceDeclarations = YVector<YXmlStreamNamespaceDeclaration>;
using YXmlStreamNotationDeclarations = YVector<YXmlStreamNotationDeclaration>;
using YXmlStreamEntityDeclarations = YVector<YXmlStreamEntityDeclaration>;

} // namespace Tovrane
