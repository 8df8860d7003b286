#pragma once

#include <wx/settings.h>

class wxWindow;

// A system metric, or the fallback when the toolkit does not give it (GTK gives -1 for some).
inline int GetMetricOr(wxSystemMetric metric, const wxWindow* window, int fallback)
{
    const int value = wxSystemSettings::GetMetric(metric, window);
    return value > 0 ? value : fallback;
}

// The width and height of a three-dimensional window edge.
inline int GetEdgeX(const wxWindow* window) { return GetMetricOr(wxSYS_EDGE_X, window, 2); }
inline int GetEdgeY(const wxWindow* window) { return GetMetricOr(wxSYS_EDGE_Y, window, 2); }
