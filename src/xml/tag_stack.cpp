/*
 * Keeps three structures in step: a stack of open elements, a stack of namespace declarations, and
 * a map from a prefix to its innermost declaration. Each declaration remembers the one it shadows,
 * so closing an element can restore the map while popping. Element names lie end to end in one
 * buffer.
 */
#include "xml/tag_stack.h"

#include <utility>

namespace Tovrane {

using namespace xml;

YXmlStreamTagStack::YXmlStreamTagStack()
{
    declare(YLatin1String("xml"), strings::toString(XmlNamespace));
}

int YXmlStreamTagStack::declare(const YString &prefix, const YString &uri, bool isExtra)
{
    const int index = declarationCount();
    // If the prefix was declared at index 1 and this is index 3, `hidden` becomes 1, and popTag()
    // later puts 1 back.
    int &innermost = m_innermost.emplace(view(prefix), NoDeclaration).first->second;
    m_declarations.push_back({prefix, uri, std::exchange(innermost, index), isExtra});
    return index;
}

int YXmlStreamTagStack::findPrefix(View prefix) const
{
    const auto found = m_innermost.find(prefix);
    return found == m_innermost.end() ? NoDeclaration : found->second;
}

YXmlStreamTagStack::Tag &YXmlStreamTagStack::pushTag(View qualifiedName, int nameOffset)
{
    const int position = m_tags.empty() ? 0 : m_tags.back().name.end();
    m_names.restart(position);
    m_names.append(qualifiedName);

    Slice name = m_names.from(position);
    // After lost text the slice may be shorter than the offset, which would give localName() a
    // negative size.
    name.nameOffset = std::min(nameOffset, name.size);
    m_tags.push_back({name, declarationCount()});
    return m_tags.back();
}

YXmlStreamTagStack::Tag YXmlStreamTagStack::popTag()
{
    const Tag tag = m_tags.back();
    m_tags.pop_back();
    for (; declarationCount() > tag.firstDeclaration; m_declarations.pop_back()) {
        const Declaration &declaration = m_declarations.back();
        const auto innermost = m_innermost.find(view(declaration.prefix));
        if (declaration.hidden == NoDeclaration)
            m_innermost.erase(innermost);
        else
            innermost->second = declaration.hidden;
    }
    return tag;
}

} // namespace Tovrane
