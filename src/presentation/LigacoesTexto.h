#pragma once
// Screen links inside rich texts: a target that ends in ".LTTROVO" (in any case), or in
// ".LTTROVO" and one more character, and is longer than the extension with its dot. The
// screen code is what stands before the extension, after the last "\" or "/", with every
// "." left out: "pasta\t.01.LTTROVO" names screen "t01", "T01.LTTROVO/" screen "T01".
#include <QString>

// The screen code of a screen link; false (and `codigo` untouched) when `alvo` is not one.
bool codigoTelaDeLigacao(const QString& alvo, QString& codigo);
