#pragma once
// A world for the comment-creation window: the photo-entry window's album ALBUMTEST on D:
// (version read from its marker), the window `Textcom` registered, and helpers to write rows,
// photos and comment files, and to press, move and release on the window's lists as a user.

#include "comments/editeur.h"
#include "comments/textcom.h"
#include "entry/monde_saisie.h"

#include "platform/texte/textriche.h"
#include "start/marqueur.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QTest>

inline void PrintTo(const QString &s, std::ostream *os) {
    *os << '"' << s.toStdString() << '"';
}

namespace album::test {

inline const QString Textes1 = QStringLiteral("D:\\ALBUMTEST\\texte\\classe01\\");
inline const QString Sauv1 = QStringLiteral("C:\\ALBUMTEST\\texte\\classe01\\");

class MondeTextcom : public MondeSaisie {
protected:
    void SetUp() override {
        MondeSaisie::SetUp();
        comments::enregistrerFenetreTextcom();
        albumcourant.unitestock = QStringLiteral("D:");
        albumcourant.repapp = env.dossierProg();
        start::lectfichapp();
    }
    void TearDown() override {
        QTest::mouseRelease(&horsfenetre, Qt::LeftButton);
        MondeSaisie::TearDown();
    }

    // A row of a photo with its flags; `taille` makes its photo and thumbnail files too.
    static void photo(const QString &classeur, const QString &fichier, bool texte = false,
                      double cdromid = 1.0, QSize taille = {}) {
        dao::Database db(Base);
        db.Execute(QStringLiteral("INSERT INTO photos (repertoire, fichier, annee, lieu, "
                                  "evenement, personnages, pixels, memoire, color, type, "
                                  "typephoto, cdromid, texte, audio) VALUES (?, ?, 1950, 'Brest', "
                                  "'Noces', 'Paul', '1600x1200', 5, 1, 'photo', 1, ?, ?, 0)"),
                   {classeur, fichier, cdromid, texte ? 1 : 0});
        if (taille.isValid()) {
            creerPhoto(QStringLiteral("D:\\ALBUMTEST\\photos\\") + classeur + QLatin1Char('\\') +
                           fichier + QStringLiteral(".jpg"),
                       taille.width(), taille.height());
            creerPhoto(QStringLiteral("D:\\ALBUMTEST\\miniatur\\") + classeur + QLatin1Char('\\') +
                           fichier + QStringLiteral(".jpg"),
                       taille.width() / 10, taille.height() / 10);
        }
    }
    // An RTF comment file holding `texte` (Arial 10), at a system path.
    static void rtf(const QString &chemin, const QString &texte) {
        TexteRiche t;
        t.setText(texte);
        fichiers::creerDossiers(chemin.left(chemin.lastIndexOf(QLatin1Char('\\'))));
        t.SaveFile(chemin);
    }
    static bool drapeau(const QString &fichier, const QString &champ = QStringLiteral("texte")) {
        return ligne(fichier).value(champ).toBool();
    }
    bool existe(const QString &chemin) const { return QFileInfo::exists(env.chemin(chemin)); }

    // The window as the menu opens it.
    comments::Textcom *ouvrirTextcom() {
        liaisons.rubrique = QStringLiteral("textcom");
        liaisons.comsaisie = false;
        EXPECT_TRUE(gestionnaire([this] {
            t = formes::de<comments::Textcom>(QStringLiteral("Textcom"));
            t->Show();
        }));
        return t;
    }

    // The user's actions.
    QPoint centre(QListWidget *l, const QString &texte) const {
        QListWidgetItem *e = l->findItems(texte, Qt::MatchExactly).value(0);
        EXPECT_NE(e, nullptr) << texte.toStdString();
        return e ? l->visualItemRect(e).center() : QPoint();
    }
    bool classeur(const QString &c) {
        return gestionnaire([&] {
            QTest::mouseClick(t->L_repertoire->viewport(), Qt::LeftButton, {},
                              centre(t->L_repertoire, c));
        });
    }
    bool appuyer(const QString &p) {
        return gestionnaire([&] {
            QTest::mousePress(t->L_fichier->viewport(), Qt::LeftButton, {},
                              centre(t->L_fichier, p));
        });
    }
    bool glisser(const QString &p) {
        return gestionnaire([&] {
            QMouseEvent e(QEvent::MouseMove, centre(t->L_fichier, p),
                          t->L_fichier->viewport()->mapToGlobal(centre(t->L_fichier, p)),
                          Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(t->L_fichier->viewport(), &e);
        });
    }
    bool lacher(const QString &p) {
        return gestionnaire([&] {
            QTest::mouseRelease(t->L_fichier->viewport(), Qt::LeftButton, {},
                                centre(t->L_fichier, p));
        });
    }
    bool choisir(const QString &c, const QString &p) {
        return classeur(c) && appuyer(p) && lacher(p);
    }
    // Typing into the text box, as a user who clicked in it.
    void taper(const QString &texte) {
        t->editeur->T_texte_GotFocus();
        QTest::keyClicks(t->T_texte, texte);
    }
    bool clic(QAbstractButton *b) {
        return gestionnaire([b] { QTest::mouseClick(b, Qt::LeftButton); });
    }
    QStringList grille() const {
        QStringList r;
        for (int c = 0; c < 3; ++c)
            r << t->G_repertoire->TextMatrix(1, c);
        return r;
    }

    comments::Textcom *t = nullptr;
    QWidget horsfenetre;
};

} // namespace album::test
