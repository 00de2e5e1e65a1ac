#pragma once

// How a copy or move of a tree object was asked for: by a paste of the tree
// clipboard or by a drop, copying or moving. The kind's copy command does the
// rest the same way for both.
struct CopyRequest
{
    bool move = false;   // after Cut, or a drag without Ctrl
    bool byDrop = false; // a drop on a node rather than a paste
    // A drop on the object node itself (a sport) rather than on its folder:
    // the report template's missing templates are offered page by page.
    bool ontoObjectNode = false;
};
