#include "comments/sonitem.h"

#include "comments/fichcom.h"
#include "platform/dialogues/dialogues.h"
#include "platform/fichiers/fichiers.h"
#include "platform/son/son.h"

#include <QLoggingCategory>
#include <QRegularExpression>

namespace album::comments {

namespace {
Q_LOGGING_CATEGORY(lc, ALBUM_CATEGORY)

using fichiers::joindre;

const QString motifAudio = QStringLiteral("*.wav;*.mp3");

// The name part of a host path.
QString nomDe(const QString &hote) {
    return hote.section(QLatin1Char('/'), -1);
}

// The item's sound files in a folder, in list order; a missing folder has none.
QStringList fichiersDe(const QString &dossier, const QString &nom) {
    QStringList r;
    try {
        for (const QString &f : fichiers::listeFichiers(dossier, motifAudio))
            if (appartient(f, nom))
                r << f;
    } catch (const Erreur &) {
        // A folder that cannot be listed holds no sound of the item.
    }
    return r;
}

bool estWav(const QString &fichier) {
    return fichier.right(4).compare(QLatin1String(".wav"), Qt::CaseInsensitive) == 0;
}

QDateTime dateDe(const QString &chemin) {
    try {
        return fichiers::FileDateTime(chemin);
    } catch (const Erreur &e) {
        qCInfo(lc) << "file date not read" << chemin << e.description();
        return {};
    }
}

// Deletes `fichier`'s namesakes in the backup folders (names matched without regard to case).
void killcopies(const QStringList &copies, const QString &fichier) {
    for (const QString &c : copies)
        killcom(joindre(c, fichier));
}

// `suite`: a last line telling where the new sound is kept, when it is kept.
void messageCopie(const QString &source, const QString &raison, const QString &suite = {}) {
    MsgBox(QStringLiteral("Le fichier n'a pas pu être copié :") + QLatin1Char('\r') + source +
               QLatin1Char('\r') + raison + QLatin1Char('\r') +
               QStringLiteral("L'enregistrement existant est conservé.") +
               (suite.isEmpty() ? QString() : QLatin1Char('\r') + suite),
           vbOKOnly | vbExclamation, QStringLiteral("COPIE AUDIO"));
}

// Mirrors the item's new sound to each backup folder; a missing folder is created and the
// copy tried again. A failed mirror is logged: the sound itself is in place.
void mirer(const QString &fichier, const QString &nomFichier, const QStringList &copies) {
    for (const QString &c : copies) {
        const QString cible = joindre(c, nomFichier);
        try {
            try {
                fichiers::FileCopy(fichier, cible);
            } catch (const Erreur &e) {
                if (e.type() != TypeErreur::CheminIntrouvable)
                    throw;
                fichiers::creerDossiers(c);
                fichiers::FileCopy(fichier, cible);
            }
        } catch (const Erreur &e) {
            qCWarning(lc) << "copie de sauvegarde:" << cible << e.description();
        }
    }
}

// Puts `source` in place as `<dossier>\<nom><ext>`: copied beside the destination under a
// hidden name, then the item's sound files deleted (everywhere), then renamed into place and
// mirrored. False (old sound untouched) when the copy beside fails; `suite` ends the message.
bool remplacer(const QString &source, const QString &dossier, const QString &nom,
               const QString &ext, const QStringList &copies, const QString &suite = {}) {
    const QString nomFichier = nom + ext;
    const QString cible = joindre(dossier, nomFichier);
    // The item's own current file chosen again: it stays, the other kind goes.
    try {
        if (fichiers::existeFichier(cible) && fichiers::hote(source) == fichiers::hote(cible)) {
            const QString reel = nomDe(fichiers::hote(cible));
            killaudio(dossier, nom, copies, reel);
            mirer(cible, nomFichier, copies);
            return true;
        }
    } catch (const Erreur &) {
        // Not the item's own file: it is copied in below like any other.
    }
    const QString provisoire =
        joindre(dossier, QLatin1Char('.') + nomFichier + QStringLiteral(".nouveau"));
    try {
        fichiers::FileCopy(source, provisoire);
    } catch (const Erreur &e) {
        killcom(provisoire);
        messageCopie(source, e.description(), suite);
        return false;
    }
    killaudio(dossier, nom, copies);
    try {
        fichiers::Name(provisoire, cible);
    } catch (const Erreur &e) {
        killcom(provisoire);
        messageCopie(source, e.description(), suite);
        return false;
    }
    mirer(cible, nomFichier, copies);
    return true;
}

} // namespace

bool appartient(const QString &fichier, const QString &nom) {
    if (fichier.size() < 5 || extensionaudio(fichier).isEmpty())
        return false;
    return fichier.left(fichier.size() - 4).compare(nom, Qt::CaseInsensitive) == 0;
}

QString extensionaudio(const QString &fichier) {
    const QString ext = fichier.right(4).toLower();
    if (ext == QLatin1String(".wav") || ext == QLatin1String(".mp3"))
        return ext;
    return {};
}

IdentAudio identaudio(const QString &dossier, const QString &nom, Variante v,
                      const QStringList &copies) {
    IdentAudio r;
    const QStringList liste = fichiersDe(dossier, nom);
    for (const QString &f : liste) {
        const bool wav = estWav(f);
        (wav ? r.wav : r.mp3) = true;
        if (v == Variante::Premier || v == Variante::Dernier)
            r.ext = wav ? QStringLiteral(".wav") : QStringLiteral(".mp3");
        if (v == Variante::Premier)
            return r;
    }
    if (v == Variante::Mp3) {
        if (r.mp3)
            r.wav = false;
        r.ext = r.mp3 ? QStringLiteral(".mp3") : r.wav ? QStringLiteral(".wav") : QString();
    } else if (v == Variante::Recent && !liste.isEmpty()) {
        // The newest file stays; at equal times the MP3 does (the .wav goes).
        QString garde;
        QDateTime dateGarde;
        for (const QString &f : liste) {
            const QDateTime d = dateDe(joindre(dossier, f));
            if (garde.isEmpty() || d > dateGarde ||
                (d == dateGarde && estWav(garde) && !estWav(f))) {
                garde = f;
                dateGarde = d;
            }
        }
        for (const QString &f : liste) {
            if (f == garde)
                continue;
            killcom(joindre(dossier, f));
            if (estWav(f) != estWav(garde)) // a namesake in another case is the kept one's copy
                killcopies(copies, f);
        }
        r.wav = estWav(garde);
        r.mp3 = !r.wav;
        r.ext = r.wav ? QStringLiteral(".wav") : QStringLiteral(".mp3");
    }
    return r;
}

void killaudio(const QString &dossier, const QString &nom, const QStringList &copies,
               const QString &garder) {
    for (const QString &f : fichiersDe(dossier, nom))
        if (f != garder)
            killcom(joindre(dossier, f));
    for (const QString &c : copies)
        for (const QString &f : fichiersDe(c, nom))
            killcom(joindre(c, f));
}

bool copieraudio(const QString &source, const QString &dossier, const QString &nom,
                 const QStringList &copies, QString *ext) {
    const QString e = extensionaudio(source);
    if (e.isEmpty()) {
        MsgBox(QStringLiteral("Seuls les fichiers audio WAV (.wav) et MP3 (.mp3) peuvent être "
                              "copiés.") +
                   QLatin1Char('\r') + QStringLiteral("Le fichier ") +
                   source.section(QRegularExpression(QStringLiteral("[\\\\/]")), -1) +
                   QStringLiteral(" n'est pas copié."),
               vbOKOnly | vbExclamation, QStringLiteral("COPIE AUDIO"));
        return false;
    }
    if (!remplacer(source, dossier, nom, e, copies))
        return false;
    if (ext)
        *ext = e;
    return true;
}

bool placerenreg(const QString &enreg, const QString &dossier, const QString &nom,
                 const QStringList &copies) {
    const son::InfoSon info = son::examiner(enreg);
    if (!son::estEnregistrement(info)) { // nothing recorded: nothing worth keeping
        MsgBox(QStringLiteral("Aucun son n'a été enregistré.") + QLatin1Char('\r') +
                   QStringLiteral("Vérifiez que le microphone est branché et qu'il n'est pas "
                                  "coupé.") +
                   QLatin1Char('\r') + QStringLiteral("L'enregistrement existant est conservé."),
               vbOKOnly | vbExclamation, QStringLiteral("ENREGISTREMENT AUDIO"));
        killcom(enreg);
        return false;
    }
    // A recording that could not be put in place is the user's only copy: it stays where it
    // is until the next recording.
    const bool ok = remplacer(enreg, dossier, nom, QStringLiteral(".wav"), copies,
                              QStringLiteral("Le nouvel enregistrement est gardé dans ") + enreg +
                                  QStringLiteral(" jusqu'au prochain enregistrement."));
    if (ok)
        killcom(enreg);
    return ok;
}

QString cheminenreg() {
    return dansprog(QStringLiteral("enreg.wav"));
}

} // namespace album::comments
