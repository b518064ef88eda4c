#include "support/images_essai.h"

#include <QtEndian>
#include <initializer_list>

namespace album::test {

namespace {

void mot(QByteArray &b, quint16 v) {
    b.append(char(v & 0xFF));
    b.append(char(v >> 8));
}

void double_mot(QByteArray &b, quint32 v) {
    mot(b, quint16(v & 0xFFFF));
    mot(b, quint16(v >> 16));
}

// One record: its size in 16-bit words (6 for size and function), its function, its words.
void enregistrement(QByteArray &b, quint16 fonction, std::initializer_list<quint16> mots) {
    double_mot(b, quint32(3 + mots.size()));
    mot(b, fonction);
    for (quint16 m : mots)
        mot(b, m);
}

} // namespace

QByteArray wmfRectangle(int largeur, int hauteur, const QRect &r, QColor c, bool placable) {
    QByteArray corps;
    enregistrement(corps, 0x020B, {0, 0});                               // SETWINDOWORG y, x
    enregistrement(corps, 0x020C, {quint16(hauteur), quint16(largeur)}); // SETWINDOWEXT y, x
    const quint32 ref = quint32(c.red()) | quint32(c.green()) << 8 | quint32(c.blue()) << 16;
    enregistrement(corps, 0x02FC, {0, quint16(ref & 0xFFFF), quint16(ref >> 16), 0}); // brush
    enregistrement(corps, 0x012D, {0}); // SELECTOBJECT 0
    enregistrement(corps, 0x041B,
                   {quint16(r.y() + r.height()), quint16(r.x() + r.width()), quint16(r.y()),
                    quint16(r.x())});  // RECTANGLE b,r,t,l
    enregistrement(corps, 0x0000, {}); // EOF
    QByteArray entete;
    mot(entete, 1);      // in memory
    mot(entete, 9);      // header words
    mot(entete, 0x0300); // version
    double_mot(entete, quint32(9 + corps.size() / 2));
    mot(entete, 1);        // objects
    double_mot(entete, 7); // largest record, words
    mot(entete, 0);
    QByteArray b;
    if (placable) {
        const quint16 mots[] = {0xCDD7,           0x9AC6,           0,  0, 0,
                                quint16(largeur), quint16(hauteur), 96, 0, 0};
        quint16 somme = 0;
        for (quint16 m : mots) {
            mot(b, m);
            somme ^= m;
        }
        mot(b, somme);
    }
    return b + entete + corps;
}

} // namespace album::test
