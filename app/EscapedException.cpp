#include "app/EscapedException.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <string>
#include <typeinfo>

#include <cxxabi.h>

#include "platform/MessageHook.h"

namespace
{
constexpr int kUnexpectedErrorId = 63391;

// The readable name of the current exception's type ("std::runtime_error", "int").
std::string CurrentExceptionType()
{
    const std::type_info* type = abi::__cxa_current_exception_type();
    if (type == nullptr)
        return "unknown";
    int status = 0;
    char* readable = abi::__cxa_demangle(type->name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && readable != nullptr) ? readable : type->name();
    std::free(readable);
    return name;
}

// Written before the user is told, so that it is there even when telling fails.
void WriteToStandardError(const char* text)
{
    std::string type;
    try
    {
        type = CurrentExceptionType();
    }
    catch (...)
    {
    }
    std::fprintf(stderr, "merovane: exception not caught by a command: %s: %s\n",
                 type.empty() ? "unknown" : type.c_str(), text);
}
}  // namespace

void ReportEscapedException()
{
    try
    {
        try
        {
            throw;
        }
        catch (const std::bad_alloc& error)
        {
            WriteToStandardError(error.what());
            ShowMessage(kOutOfMemoryMessage, MessageButtons::ok, MessageIcon::error);
        }
        catch (const std::exception& error)
        {
            WriteToStandardError(error.what());
            ShowFormattedMessage(kUnexpectedErrorId, {error.what()}, MessageButtons::ok, MessageIcon::error);
        }
        catch (...)
        {
            WriteToStandardError("");
            ShowFormattedMessage(kUnexpectedErrorId, {""}, MessageButtons::ok, MessageIcon::error);
        }
    }
    catch (...)
    {
        // Telling failed too (memory is short): the program goes on all the same.
    }
}
