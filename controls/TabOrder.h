#pragma once

#include <initializer_list>

class wxWindow;

// Puts sibling windows into this keyboard (Tab) order, the first where it is and each next one
// after it; missing windows are passed over. Windows made in another order than they are seen
// are reached by Tab top to bottom and left to right this way.
void SetTabOrder(std::initializer_list<wxWindow*> windows);
