#pragma once

#include "xml/text_buffer.h"

#include <map>
#include <string>
#include <vector>

namespace Tovrane {

namespace xml {

/// The two namespaces that "Namespaces in XML" reserves.
constexpr View XmlNamespace = u"http://www.w3.org/XML/1998/namespace";
constexpr View XmlnsNamespace = u"http://www.w3.org/2000/xmlns/";

/// A table by name. It is a tree because a document could choose names that collide in a hash.
template <typename T>
using NameMap = std::map<std::u16string, T, std::less<>>;

} // namespace xml

/// The open elements and the namespaces in scope, for the XML reader and the writer.
class YXmlStreamTagStack {
public:
    static constexpr int NoDeclaration = -1;

    struct Declaration {
        YString prefix; ///< empty for the default namespace
        YString uri;
        int hidden;   ///< the declaration of the same prefix that this one shadows
        bool isExtra; ///< made by the reader's caller, not by the document
    };

    struct Tag {
        xml::Slice name;      ///< in `m_names`
        int firstDeclaration; ///< this one and those behind it go out of scope with the element
        int declaration = NoDeclaration; ///< of the element's own namespace
    };

protected:
    /// Declares the prefix "xml".
    YXmlStreamTagStack();

    /// Returns the number of declarations in scope, shadowed ones included.
    int declarationCount() const { return int(m_declarations.size()); }
    /// Brings a declaration into scope and returns its index.
    int declare(const YString &prefix, const YString &uri, bool isExtra = false);
    /// Returns the index of the innermost declaration of `prefix`, or NoDeclaration.
    int findPrefix(xml::View prefix) const;

    /// Opens an element whose local name starts at `nameOffset`.
    Tag &pushTag(xml::View qualifiedName, int nameOffset = 0);
    /// Closes the innermost element. Its name stays in `m_names` until the next pushTag().
    Tag popTag();

    std::vector<Declaration> m_declarations;
    std::vector<Tag> m_tags;
    xml::TextBuffer m_names;

private:
    xml::NameMap<int> m_innermost;
};

} // namespace Tovrane
