// Shift-JIS texts: conversion for the program's literals and the trace, and the run-time's
// text operations. Every operation works on whole characters, so a double-byte character is
// never split; a text cut after a lead byte keeps that byte as a character of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/types.h"

namespace kt {

// A literal written in UTF-8, in Shift-JIS. Characters that CP932 lacks become "?".
Sjis sj(std::string_view utf8);
// For traces and messages.
std::string toUtf8(const Sjis& text);

// Length in bytes (1 or 2) of the character starting at text[pos].
std::size_t charBytes(const Sjis& text, std::size_t pos);
// Columns the text takes on the text layer.
int textColumns(const Sjis& text);

// Character of a code (one byte).
Sjis chr(int code);
// A space, then the decimal digits (a minus sign instead of the space below zero).
Sjis str(int n);
// The text from its second character on.
Sjis mid2(const Sjis& text);
// The value of the digits at the start of the text (after spaces and an optional sign).
double val(const Sjis& text);
// Byte-wise comparison: negative, zero or positive.
int cmp(const Sjis& a, const Sjis& b);
// Half-width to full-width ("1" to "１", space to "　") and back where a half-width form exists.
Sjis akcnv(const Sjis& text);
Sjis kacnv(const Sjis& text);

}  // namespace kt
