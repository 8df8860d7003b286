#pragma once

#include <memory>
#include <span>
#include <string>

#include "tasks/LoadTaskDoc.h"

// Opening a task file by any route (File Open, recent files, dropped files, the command line).
// All kinds share the ".pvf" extension, so the kind is picked by the tag in the file's header.

// A file name as command lines and shells hand it over: one leading double quote dropped, then
// cut at its last double quote. Names of any length are kept whole.
std::string CleanTaskFileName(const std::string& name);

// The absolute path with "." and ".." resolved and links followed as far as the path exists;
// the name unchanged when the system cannot tell.
std::string GetCanonicalPath(const std::string& name);

// The open document whose path is exactly this canonical path, or nullptr.
CLoadTaskDoc* FindOpenTask(const std::string& canonicalPath, std::span<CLoadTaskDoc* const> openDocuments);

// Reads the file's header and returns the index (into GetTaskKinds) of the first kind whose tag
// it names. Shows 63118 and returns -1 when the file cannot be opened, 63119 when it is shorter
// than a header, does not begin with "PVF" or names no kind; each message names the file and
// the system's reason where there is one. The version and the reserved bytes
// are left to the document's own check.
int CheckTaskFileKind(const std::string& canonicalPath);

// Loads the file into the document; on failure shows 61728 naming the file (and the system's
// reason when it could not be read) and returns false, the document unchanged.
bool LoadTaskFile(CLoadTaskDoc& document, const std::string& canonicalPath);

// What opening a task file gave: the document already open under that path (after 63117), a
// newly loaded one, or neither (after its message).
struct COpenedTask
{
    CLoadTaskDoc* alreadyOpen = nullptr;
    std::unique_ptr<CLoadTaskDoc> loaded;
};

// The whole routine for a window-free caller: the checks above, then a new document of the
// file's kind loaded from it.
COpenedTask OpenTaskFile(const std::string& name, std::span<CLoadTaskDoc* const> openDocuments);
