// A key press as the one-character key text that the program's key handlers test.
#pragma once

#include <QString>

class QKeyEvent;

namespace veltrano {

// Character codes of the keys that have no printable character.
namespace KeyCode {
inline constexpr int Home = 1;
inline constexpr int Enter = 3;
inline constexpr int End = 4;
inline constexpr int Help = 5;
inline constexpr int Backspace = 8;
inline constexpr int Tab = 9;
inline constexpr int PageUp = 11;
inline constexpr int PageDown = 12;
inline constexpr int Return = 13;
inline constexpr int FunctionKey = 16;
inline constexpr int Escape = 27;
inline constexpr int Left = 28;
inline constexpr int Right = 29;
inline constexpr int Up = 30;
inline constexpr int Down = 31;
inline constexpr int Delete = 127;
} // namespace KeyCode

// The key's text: the navigation and editing keys as the codes above (the
// keypad's Enter counts as Return), any other key as the character it types;
// empty for a key that types nothing (a modifier alone).
QString keyText(const QKeyEvent& event);
// The character code of a key text, 0 when it is empty.
int keyCode(const QString& key);
// Whether a typed character can be part of a number as people write it: a digit, a sign, the
// point, the decimal comma or the exponent letter. Number cells and fields let these through, so
// that a number written in a form the program does not read ("0,25") reaches the commit and is
// refused whole, instead of being read without the character a filter dropped ("025").
bool isNumberCharacter(int code);

} // namespace veltrano
