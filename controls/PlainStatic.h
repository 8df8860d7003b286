#pragma once

#include <wx/stattext.h>

// A plain text label, kept as a type of its own for windows that subclass their labels.
class CPlainStatic : public wxStaticText
{
public:
    using wxStaticText::wxStaticText;
};
