#pragma once
// The mouse pointer of the whole program (the form runtime's Screen.MousePointer): one
// setting, not a stack, so setting the default once undoes any number of hourglasses.
// The custom pointer (99) is the pointing hand the player shows over active pictures.
namespace forms {

enum class MousePointer { Default = 0, Arrow = 1, IBeam = 3, Size = 5, UpArrow = 10, Hourglass = 11, Custom = 99 };

void setMousePointer(MousePointer pointer);
MousePointer mousePointer();

} // namespace forms
