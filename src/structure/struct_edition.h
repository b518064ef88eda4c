#pragma once
// What the structure window says and makes differently by edition, beyond the constants of
// ParamEdition: message lines, the demonstration files, the words of the deletion questions.
// One instance per edition, chosen by the bound edition.

#include <QString>
#include <QStringList>

namespace album::structure {

struct TextesStruct {
    // Title a new album starts with.
    QString titrenouvelalbum;
    // The question of a first start without any album (`identstock`): title and lines; No
    // ends the program. The editions with a demonstration album offer it here.
    QString titresansalbum;
    QStringList lignessansalbum;
    // Closing message of a creation: title and lines; the demonstration album's first line
    // is built from its unit and name, the lines here follow it.
    QString titrefin;
    QStringList lignesfin;
    QStringList lignesfindemo;
    // Demonstration files, paths relative to both the program folder and the album folder:
    // photos first (`nbphotosdemo` of them, with their thumbnails and welcome photos in the
    // same order), then texts and identity pictures.
    QStringList fichiersdemo;
    QStringList miniaturesdemo;
    QStringList accueildemo;
    int nbphotosdemo = 0;
    // Second line of the binder deletion question.
    QString lignesupclasseur;
    // Second line of the new-storage-unit question.
    QString lignenouvstock;
    // Album deletion: question title, the word before the album path, whether the line about
    // minutes is there, confirmation title.
    QString titresupalbum;
    QString motsupalbum;
    bool lignedureesup = true;
    QString titrealbumsupprime;
};

const TextesStruct &textesStruct();

} // namespace album::structure
