// The mailbox fetch of the comment-creation window ("TRANSFERER LES COMMENTAIRES E-MAIL"): the
// comment messages of the album are taken from the mailbox into `<prog>\mail\<album>`, each
// with its sender file, then deleted from the mailbox; every other message stays as it was.
//
// The messages are outside input. One is stored only when its binder is one of the album's,
// its photo a plain name and its file of a kind the edition takes; the files are written
// (temporary file and rename) before the message is deleted, so a local failure keeps it on
// the server. Messages of the album that cannot be taken are left in the mailbox and counted:
// those for photos the album does not hold and texts past the bounds of rtf.h on lines of
// their own, so that none is stored where no list shows it.
#include "comments/arbrevisu.h"
#include "comments/fichcom.h"
#include "comments/recepmail.h"
#include "comments/textcom.h"
#include "platform/courrier/courrier_boite.h"
#include "platform/dialogues/dialogues.h"
#include "platform/fichiers/fichiers.h"
#include "platform/texte/bornes.h"
#include "shared/albumcourant.h"
#include "shared/dossierprog.h"
#include "shared/paramedition.h"

#include <QApplication>
#include <QHash>
#include <QListWidget>
#include <QLoggingCategory>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>

namespace album::comments {

namespace {

Q_LOGGING_CATEGORY(lc, ALBUM_CATEGORY)

const QString CR = QStringLiteral("\r");

// "Album Photos", "Album Cartes postales", "Album Mariage": the end of the fixed first line.
QString typealbum() {
    const QString &l = paramedition().lignecommentaire;
    const qsizetype i = l.indexOf(QLatin1String("l'"));
    return i < 0 ? l : l.mid(i + 2);
}

// While the fetch runs, the user's mouse and keys on the window go nowhere (a password
// prompt may run an event loop meanwhile); the window stays painted.
class Inerte : public QObject {
public:
    explicit Inerte(QWidget *fenetre) : fenetre_(fenetre) { qApp->installEventFilter(this); }
    ~Inerte() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *objet, QEvent *e) override {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
        case QEvent::Close: {
            auto *w = qobject_cast<QWidget *>(objet);
            return w && (w == fenetre_ || fenetre_->isAncestorOf(w));
        }
        default:
            return false;
        }
    }

private:
    QWidget *fenetre_;
};

// The received-mail folder as the user finds it on the disk (one kind of separator), for the
// closing boxes.
QString dossierAffiche() {
    const QString d = Textcom::dossiermail();
    try {
        return fichiers::hote(d);
    } catch (const Erreur &e) {
        qCInfo(lc) << "received-mail folder has no host path" << d << e.description();
        return d;
    }
}

} // namespace

void Textcom::B_mail_Click() {
    if (!recepencours_)
        rechmail();
}

void Textcom::rechmail() {
    recepencours_ = true;
    Inerte inerte(this);
    L_fichier->clear();
    L_repertoire->clear();
    Refresh();
    pointeurSablier();
    const QString prog = albumcourant.repapp.isEmpty() ? repapp() : albumcourant.repapp;
    courrier::BoiteAuxLettres boite(courrier::lireReglages(prog));
    courrier::ResultatBoite r = boite.SignOn();
    if (r.reussi)
        r = boite.Fetch();
    if (!r.reussi) {
        pointeurNormal();
        boite.SignOff();
        Beep();
        MsgBox(QStringLiteral("La boite aux lettres n'a pas pu être lue:") + CR + r.erreur + CR +
                   QStringLiteral("Vérifiez les réglages du courrier (") +
                   QString::fromLatin1(courrier::FichierReglages) +
                   QStringLiteral(" dans le dossier du programme) et votre connexion Internet."),
               vbExclamation, QStringLiteral("COMMENTAIRE EMAIL"));
        recepencours_ = false;
        listerepertoire();
        return;
    }
    Reception bilan = recevoir(boite);
    boite.SignOff();
    pointeurNormal();
    recepencours_ = false;
    finreception(bilan);
}

// The comment messages of the album, in the mailbox's order: each taken, then deleted.
Textcom::Reception Textcom::recevoir(courrier::BoiteAuxLettres &boite) {
    Reception b;
    QStringList extensions{QStringLiteral(".rtf")};
    if (profiltextcom().audio)
        extensions << QStringLiteral(".wav") << QStringLiteral(".mp3");
    const QString premiere = paramedition().lignecommentaire;
    // What the listing tells is checked first; the messages that pass are then read in one
    // stream, each stored as it comes while the server sends the next ones.
    QList<int> alire;
    QHash<int, CommentaireRecu> recus;
    QHash<QString, bool> classeurs;                    // each binder looked up in the album once
    QHash<QString, bool> photos;                       // each binder/photo too
    QSet<QString> enattente = commentairesenattente(); // and those taken by this fetch
    for (int i = 0; i < boite.MsgCount(); ++i) {
        const courrier::Resume &resume = boite.message(i);
        if (!resume.lisible || !resume.avecnote ||
            !estcommentaire(resume.debutnote, premiere, albumcourant.nomalbum))
            continue;
        CommentaireRecu c;
        QString refus = verifiermessage(resume, extensions, c);
        if (!refus.isEmpty()) {
            qCInfo(lc) << "message laissé dans la boite" << resume.uid << refus;
            ++b.nonconformes;
            continue;
        }
        const QString cle = c.classeur + QLatin1Char('/') + c.photo;
        auto presente = photos.constFind(cle);
        if (presente == photos.cend()) {
            auto connu = classeurs.constFind(c.classeur);
            if (connu == classeurs.cend())
                connu = classeurs.insert(c.classeur, classeurdelalbum(c.classeur));
            presente = photos.insert(cle, *connu && photodelalbum(c.classeur, c.photo));
        }
        if (!*presente) {
            qCInfo(lc) << "message laissé dans la boite: photo absente de l'album" << cle;
            ++b.absentes;
            continue;
        }
        // However it is encoded, an attachment is no smaller than a third of what it takes
        // in the message: past that, the text is too large without reading it.
        if (!c.audio && resume.taillepiece / 3 > rtf::octetsMax) {
            qCInfo(lc) << "message laissé dans la boite: texte trop grand" << resume.uid;
            ++b.tropgrands;
            continue;
        }
        // A comment never replaces one received before it and not yet stored or deleted: it
        // stays on the server until the owner has dealt with the one waiting.
        const QString attente = clecommentaire(c.audio, c.photo);
        if (enattente.contains(attente)) {
            qCInfo(lc) << "message laissé dans la boite: un commentaire reçu attend" << cle;
            ++b.enattente;
            continue;
        }
        enattente.insert(attente);
        alire << i;
        recus.insert(i, c);
    }
    QSet<QString> dossiers; // made during this fetch
    // Each new file is matched against the folders above it: from the program folder down.
    const fichiers::RacineFixe racine(albumcourant.repapp.isEmpty() ? repapp()
                                                                    : albumcourant.repapp);
    // A binder's folder and the sender files' are matched once, not again for every file.
    const fichiers::MemoireDossiers memoire;
    boite.lireSuite(alire, [&](int i, const courrier::ResultatBoite &lu, courrier::MessageLu &m) {
        const quint32 uid = boite.message(i).uid;
        const QString refus = stockermessage(uid, recus.value(i), lu, m, dossiers, b);
        if (refus == QLatin1String("texte trop grand")) {
            qCInfo(lc) << "message laissé dans la boite" << uid << refus;
            ++b.tropgrands;
        } else if (!refus.isEmpty()) {
            qCInfo(lc) << "message laissé dans la boite" << uid << refus;
            ++b.nonconformes;
        }
    });
    // The messages whose files are written go in one deletion (flag, then UID EXPUNGE of
    // those only): one exchange with the server instead of two a message.
    if (!b.stockes.isEmpty()) {
        QList<quint32> stockes;
        for (const auto &s : std::as_const(b.stockes))
            stockes << s.first;
        const courrier::ResultatBoite supprime = boite.Delete(stockes);
        if (!supprime.reussi)
            for (const auto &s : std::as_const(b.stockes))
                b.nonsupprimes << s.second + QStringLiteral(": ") + supprime.erreur;
    }
    return b;
}

// Whether a comment message of the listing can be taken, from what the listing tells: the
// reason it is left in the mailbox as not conforming, or empty (`c` then holds what it
// carries; whether its binder is the album's is the caller's look-up).
QString Textcom::verifiermessage(const courrier::Resume &resume, const QStringList &extensions,
                                 CommentaireRecu &c) {
    if (resume.tropgrand)
        return QStringLiteral("message trop grand");
    if (!resume.avecpiece)
        return QStringLiteral("sans pièce jointe");
    if (!nomsimple(albumcourant.nomalbum))
        return QStringLiteral("nom d'album incorrect");
    // The start of the note holds the four lines a comment message has; the whole message
    // is read only once they are right.
    LectureCommentaire l = lirecommentaire(resume.debutnote, extensions);
    if (!l.commentaire)
        return l.refus;
    c = *l.commentaire;
    return {};
}

// Stores one comment message read whole; the reason it was left in the mailbox as not
// conforming, or empty (stored, or kept after a failure recorded in the balance).
QString Textcom::stockermessage(quint32 uid, const CommentaireRecu &c,
                                const courrier::ResultatBoite &lu, courrier::MessageLu &m,
                                QSet<QString> &dossiers, Reception &b) {
    if (!lu.reussi) {
        b.echecs << c.classeur + QLatin1Char('/') + c.photo + c.extension + QStringLiteral(": ") +
                        lu.erreur;
        return {};
    }
    if (!m.lisible || !m.avecpiece)
        return m.lisible ? QStringLiteral("sans pièce jointe") : m.erreur;
    // A text no comment window could show is not taken in: it stays where it was.
    if (!c.audio) {
        try {
            rtf::lireBorne(m.piece);
        } catch (const rtf::TexteTropGrand &) {
            return QStringLiteral("texte trop grand");
        } catch (const Erreur &) {
            // Another text stays what it was: stored as received, told when it is chosen.
        }
    }
    const QString dossier = dossiermail();
    const QString classeur = fichiers::joindre(dossier, c.classeur);
    const QString exp = fichiers::joindre(dossier, c.audio ? QStringLiteral("expaudio")
                                                           : QStringLiteral("exptexte"));
    try {
        for (const QString &d : {classeur, exp}) // creatrep
            if (!dossiers.contains(d)) {
                fichiers::creerDossiers(d);
                dossiers.insert(d);
            }
        // No received comment of this kind waits for the photo (recevoir): nothing is replaced,
        // neither the other sound format's file.
        fichiers::ecrireOctets(fichiers::joindre(classeur, c.photo + c.extension), m.piece);
        m.piece.clear(); // the attachment's bytes go before the next message comes
        fichiers::ecrireOctets(fichiers::joindre(exp, c.photo + QStringLiteral(".txt")),
                               octetsexpediteur(m.origine));
    } catch (const Erreur &e) {
        qCWarning(lc) << "commentaire reçu non enregistré" << classeur << e.description();
        b.echecs << c.classeur + QLatin1Char('/') + c.photo + c.extension + QStringLiteral(": ") +
                        e.description();
        return {};
    }
    (c.audio ? b.audios : b.textes)++;
    b.stockes.append({uid, c.classeur + QLatin1Char('/') + c.photo + c.extension});
    return {};
}

// The received comments waiting in the received tree (clecommentaire), from earlier fetches.
QSet<QString> Textcom::commentairesenattente() const {
    QSet<QString> r;
    const QString dossier = dossiermail();
    QStringList classeurs;
    try {
        classeurs = fichiers::listeDossiers(dossier);
    } catch (const Erreur &) {
        return r; // no tree yet: nothing waits
    }
    for (const QString &classeur : std::as_const(classeurs)) {
        if (classeur.compare(QLatin1String("exptexte"), Qt::CaseInsensitive) == 0 ||
            classeur.compare(QLatin1String("expaudio"), Qt::CaseInsensitive) == 0)
            continue;
        try {
            for (const QString &f : fichiers::listeFichiers(fichiers::joindre(dossier, classeur),
                                                            QStringLiteral("*.rtf;*.wav;*.mp3")))
                r.insert(clecommentaire(!f.endsWith(QLatin1String(".rtf"), Qt::CaseInsensitive),
                                        f.left(f.size() - 4)));
        } catch (const Erreur &e) {
            qCWarning(lc) << "commentaires reçus illisibles" << classeur << e.description();
        }
    }
    return r;
}

bool Textcom::photodelalbum(const QString &classeur, const QString &photo) {
    try {
        dao::Recordset rs = D_person.Database().OpenRecordset(
            QStringLiteral("SELECT [fichier] FROM photos WHERE [repertoire] = ? AND [fichier] = ?"),
            {classeur, photo});
        return !rs.Eof();
    } catch (const Erreur &e) {
        qCWarning(lc) << "photos de l'album illisibles" << e.description();
        return false;
    }
}

bool Textcom::classeurdelalbum(const QString &classeur) {
    try {
        dao::Recordset rs = D_person.Database().OpenRecordset(
            QStringLiteral("SELECT [repertoire] FROM photos WHERE [repertoire] = ?"), {classeur});
        return !rs.Eof();
    } catch (const Erreur &e) {
        qCWarning(lc) << "classeurs de l'album illisibles" << e.description();
        return false;
    }
}

void Textcom::finreception(const Reception &b) {
    QString laisses;
    const auto laisse = [&](int n, const QString &quoi) {
        if (n > 0)
            laisses += CR + QStringLiteral("-") + QString::number(n) + quoi;
    };
    laisse(b.nonconformes, QStringLiteral(" message(s) non conforme(s) laissé(s) dans la boite de "
                                          "réception."));
    laisse(b.absentes, QStringLiteral(" commentaire(s) pour des photos absentes de l'album "
                                      "laissé(s) dans la boite de réception."));
    laisse(b.enattente, QStringLiteral(" commentaire(s) laissé(s) dans la boite de réception: un "
                                       "commentaire reçu pour la même photo attend d'être "
                                       "enregistré ou supprimé. Ils seront transférés ensuite."));
    laisse(b.tropgrands, QStringLiteral(" commentaire(s) texte trop grand(s) laissé(s) dans la "
                                        "boite de réception. ") +
                             rtf::bornes());
    if (!b.echecs.isEmpty()) {
        Beep();
        MsgBox(QStringLiteral("Ces commentaires n'ont pas pu être enregistrés dans ") +
                   dossierAffiche() + QStringLiteral(":") + CR + b.echecs.join(CR) + CR +
                   QStringLiteral("Ils restent dans la boite de réception."),
               vbExclamation, QStringLiteral("COMMENTAIRE EMAIL"));
    }
    const QString type = typealbum();
    if (b.textes == 0 && b.audios == 0) {
        Beep();
        MsgBox((profiltextcom().audio ? QStringLiteral("Aucun commentaire texte ou audio dans la "
                                                       "boite à lettres pour cet ")
                                      : QStringLiteral("Aucun commentaire dans la boite à lettres "
                                                       "pour cet ")) +
                   type + laisses,
               vbExclamation, QStringLiteral("COMMENTAIRE EMAIL"));
        listerepertoire();
        return;
    }
    const QString compte =
        profiltextcom().audio
            ? QString::number(b.textes) + QStringLiteral(" commentaire(s) texte et ") +
                  QString::number(b.audios) +
                  QStringLiteral(" commentaire(s) audio reçu(s) pour cet ") + type +
                  QLatin1Char('.')
            : QString::number(b.textes) + QStringLiteral(" commentaire(s) pour cet ") + type +
                  QLatin1Char('.');
    // The deletion is told as it went: the stored comments stay on the server when it did not
    // answer, and will come again at the next fetch.
    const QString suppression =
        b.nonsupprimes.isEmpty()
            ? QStringLiteral("-Ces commentaires ont été supprimés de la boite de réception de la "
                             "messagerie.")
            : QStringLiteral("-Ces commentaires n'ont pas pu être supprimés de la boite de "
                             "réception de la messagerie:") +
                  CR + b.nonsupprimes.join(CR) + CR +
                  QStringLiteral("  ils y restent et seront reçus de nouveau au prochain "
                                 "transfert.");
    Beep();
    MsgBox(compte + CR + suppression + CR + QStringLiteral("-Ils sont conservés dans ") +
               dossierAffiche() + QLatin1Char(',') + CR +
               QStringLiteral("  jusqu'à leur enregistrement dans l'album.") + CR +
               QStringLiteral("-Ils seront supprimés de cet emplacement à leur enregistrement dans "
                              "l'album.") +
               laisses,
           vbExclamation, QStringLiteral("COMMENTAIRES POUR ") + albumcourant.nomalbum.toUpper());
    if (source() == QLatin1String("E_Mail")) {
        dernierephoto.clear();
        dernierclasseur.clear();
        effacement();
        listerepertoire();
        disposer(Disposition::Rien);
        captionsource();
    } else {
        choisiroption(O_mail);
    }
}

} // namespace album::comments
