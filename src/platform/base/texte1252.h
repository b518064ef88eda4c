#pragma once
// Windows-1252 text, the code page of every text file the system reads or writes (configuration
// files, markers, service files, comments). The conversion goes through glibc's iconv
// ("WINDOWS-1252"), so the table is the C library's, not ours.
//
// - Encoding: a character that Windows-1252 cannot hold becomes '?' (one byte per character;
//   a character outside the BMP is one '?', not two). "’" (U+2019) is 0x92, "é" is 0xE9,
//   "€" is 0x80, "œ" is 0x9C.
// - Decoding: every byte gives one character. The five bytes the code page leaves undefined
//   (0x81, 0x8D, 0x8F, 0x90, 0x9D) give the C1 control of the same value (U+0081 ...), as
//   Windows itself does, and encode back to the same byte: any byte string survives a
//   decode/encode round trip unchanged.
// Both functions are pure and may be called from any thread.

#include <QByteArray>
#include <QString>

namespace album::texte1252 {

// Windows-1252 bytes of a text; characters not representable become '?'.
QByteArray versOctets(const QString &texte);

// Text of Windows-1252 bytes.
QString depuisOctets(const QByteArray &octets);

// The characters of `texte` that Windows-1252 cannot hold (those versOctets turns into '?'),
// each once, in the order they first appear; empty when the whole text can be written. A
// character outside the BMP is one character here too. Lets an input box refuse such a
// character, or say which one, before a file silently gets a '?'.
QString horsCodePage(const QString &texte);

} // namespace album::texte1252
