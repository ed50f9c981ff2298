// src/util/XmlChildWalk.h
#pragma once

#include "util/XmlReader.h"

namespace arvo {

// Visits the first child of that name of the reader's cursor element and every following sibling
// of that name, in document order, with the cursor on each; the cursor ends on the parent again.
// Nothing happens without such a child. One step per sibling keeps a long list linear.
template <typename Visit>
void ForEachChild(CXmlReader& reader, const char* name, Visit visit)
{
    if (!reader.GotoChild(name)) {
        return;
    }
    do {
        visit();
    } while (reader.GotoNextSibling(name));
    reader.GotoParent();
}

}  // namespace arvo
