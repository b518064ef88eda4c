#pragma once
// A long RTF comment as word processors write them: a font and a colour table, paragraphs of
// French sentences whose accented letters are \'hh escapes, and here and there a bold, an
// italic, an underlined or a coloured stretch. The same size gives the same bytes.

#include <QByteArray>

#include <algorithm>
#include <array>

namespace album::banc {

// About `octets` bytes (a little more: the last paragraph is whole).
inline QByteArray commentaireRtf(qsizetype octets) {
    static const std::array<const char *, 8> phrases = {
        "Le mari\\'e9 est arriv\\'e9 \\'e0 l'\\'e9glise vers onze heures, accompagn\\'e9 de sa "
        "m\\'e8re et de ses deux s\\'9curs. ",
        "Apr\\'e8s la c\\'e9r\\'e9monie, tout le monde s'est retrouv\\'e9 sur la place pour la "
        "photographie de groupe. ",
        "On reconna\\'eet au premier rang l'oncle Fran\\'e7ois, qui ne manquait jamais une "
        "f\\'eate de famille. ",
        "Il faisait tr\\'e8s beau ce jour-l\\'e0, et le d\\'e9jeuner fut servi dans le jardin "
        "de la ferme. ",
        "Les enfants jouaient pr\\'e8s du puits pendant que les anciens racontaient la guerre "
        "et l'exode de quarante. ",
        "No\\'ebl \\'e9tait encore \\'e0 l'\\'e9cole \\'e0 cette \\'e9poque ; il se souvient "
        "du g\\'e2teau \\'e0 la cr\\'e8me. ",
        "La maison a \\'e9t\\'e9 vendue en 1972, mais le ch\\'eane est toujours l\\'e0, au "
        "bout du chemin. ",
        "\\'c0 gauche, la tante Ir\\'e8ne avec son chapeau \\'e0 fleurs ; \\'e0 droite, le "
        "cousin d'Am\\'e9rique. ",
    };
    QByteArray r = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1036{\\fonttbl{\\f0\\fswiss"
                   "\\fcharset0 Arial;}{\\f1\\froman\\fprq2\\fcharset0 Times New Roman;}}\r\n"
                   "{\\colortbl ;\\red192\\green0\\blue0;\\red0\\green0\\blue160;}\r\n"
                   "{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1\r\n";
    r.reserve(octets + 4096);
    for (int p = 0; r.size() < octets; ++p) {
        r += p % 7 == 0 ? "\\pard\\qc\\f1\\fs24 " : "\\pard\\f0\\fs20 ";
        for (int s = 0; s < 5; ++s) {
            const int k = (p * 5 + s) % 8;
            switch ((p + s) % 6) {
            case 1:
                r += "\\b ";
                r += phrases[k];
                r += "\\b0 ";
                break;
            case 3:
                r += "{\\i ";
                r += phrases[k];
                r += "}";
                break;
            case 4:
                r += p % 2 ? "\\cf1 " : "\\cf2\\ul ";
                r += phrases[k];
                r += "\\cf0\\ulnone ";
                break;
            default:
                r += phrases[k];
            }
        }
        r += "\\par\r\n";
    }
    return r + "}\r\n";
}

// The shapes of a hostile comment, each a whole RTF file of about `octets` bytes (at most):
// one word; one paragraph of words; paragraphs of two letters; a run of hex digits outside a
// picture; a picture's hex inside `{\pict}`; groups nested as deep as the reader takes.
enum class Forme { UnMot, UnParagraphe, Paragraphes, Hexadecimal, Image, Groupes };

inline QByteArray formeRtf(Forme forme, qsizetype octets) {
    QByteArray r = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ";
    const qsizetype corps = std::max<qsizetype>(0, octets - r.size() - 1);
    switch (forme) {
    case Forme::UnMot:
        r += QByteArray(corps, 'a');
        break;
    case Forme::UnParagraphe:
        for (qsizetype i = 0; i + 8 <= corps; i += 8)
            r += "mot mot ";
        break;
    case Forme::Paragraphes:
        for (qsizetype i = 0; i + 7 <= corps; i += 7)
            r += "ab\\par ";
        break;
    case Forme::Hexadecimal:
        r += QByteArray(corps / 2, '\x5a').toHex();
        break;
    case Forme::Image:
        r += "{\\pict\\jpegblip " +
             QByteArray(std::max<qsizetype>(0, corps - 20) / 2, '\x5a').toHex() + "}";
        break;
    case Forme::Groupes:
        for (qsizetype i = 0; i < corps / 200; ++i)
            r += QByteArray(40, '{') + "\\b x" + QByteArray(40, '}');
        break;
    }
    return r + "}";
}

} // namespace album::banc
