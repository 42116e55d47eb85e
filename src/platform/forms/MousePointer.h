#pragma once
// The mouse pointer of the whole program (the form runtime's Screen.MousePointer): one
// setting, not a stack, so setting the default once undoes any number of hourglasses.
namespace forms {

enum class MousePointer { Default = 0, Hourglass = 11 };

void setMousePointer(MousePointer pointer);
MousePointer mousePointer();

} // namespace forms
