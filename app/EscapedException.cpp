#include "app/EscapedException.h"

#include <exception>
#include <new>

#include "platform/MessageHook.h"

namespace
{
constexpr int kUnexpectedErrorId = 63391;
}  // namespace

void ReportEscapedException()
{
    try
    {
        try
        {
            throw;
        }
        catch (const std::bad_alloc&)
        {
            ShowMessage(kOutOfMemoryMessage, MessageButtons::ok, MessageIcon::error);
        }
        catch (const std::exception& error)
        {
            ShowFormattedMessage(kUnexpectedErrorId, {error.what()}, MessageButtons::ok, MessageIcon::error);
        }
        catch (...)
        {
            ShowFormattedMessage(kUnexpectedErrorId, {""}, MessageButtons::ok, MessageIcon::error);
        }
    }
    catch (...)
    {
        // Telling failed too (memory is short): the program goes on all the same.
    }
}
