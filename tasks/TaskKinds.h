#pragma once

#include <memory>
#include <span>
#include <string_view>

class CLoadTaskDoc;

// One kind of loading task: the tag its files carry, the string-table id of the description the
// choose-mode dialog shows, and how to make an empty document of it.
struct CTaskKind
{
    const char* tag;
    int descriptionId;
    std::unique_ptr<CLoadTaskDoc> (*create)();
};

// The kinds in registration order; the document templates are registered in the same order.
std::span<const CTaskKind> GetTaskKinds();

// Index of the first kind whose tag equals these four bytes, or -1.
int FindTaskKind(std::string_view tag);
