// The postcard edition's photo-entry window: countries and details, the unknown year, the
// postcard record, checks, deletion and closing, on the demonstration rows and on an album
// made by the test.
#include "editions/postcard/saisie_cartes.h"
#include "entry/monde_saisie.h"

#include "platform/grille/grille.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QKeyEvent>
#include <QTest>

namespace album::test {
namespace {

using cartes::SaisieCartes;

// Folder of the album's photos. Helpers append the binder, a backslash and the file name.
const QString PhotosD = QStringLiteral("D:\\ALBUMTEST\\photos\\");
const QString CR = QStringLiteral("\r");

// The fixture registers the postcard windows on top of the entry world. A test prepares files and
// rows, opens the window with ouvrirCartes(), chooses a binder then a photo, and checks the
// controls, the grid and the database row. Rows must be written before the opening, or followed by
// charglistes(), for the lists to show them.
class SaisieCartesTest : public MondeSaisie {
protected:
    Edition edition() const override { return Edition::CartesPostales; }
    void SetUp() override {
        MondeSaisie::SetUp();
        cartes::enregistrerFenetres();
    }

    // The checked cast gives null when the window opened is not the postcard one, and callers
    // assert on that. From then on c() may cast without a check.
    SaisieCartes *ouvrirCartes() {
        ouvrir();
        return qobject_cast<SaisieCartes *>(saisie);
    }
    SaisieCartes *c() const { return static_cast<SaisieCartes *>(saisie); }

    // The album gets the demonstration album's rows and photos, as the template holds them.
    void albumDemo() {
        // Open connections to the database are closed first, since the file under them is about to
        // be deleted and replaced.
        dao::fermerTout(env.chemin(Base));
        // A failed ASSERT leaves this helper only, not the test that called it. It also needs a
        // function returning void, which is why the helper returns nothing.
        ASSERT_TRUE(QFile::remove(env.chemin(Base)));
        fichiers::FileCopy(env.dossierProg() + QStringLiteral("/donnees/testcart.mdb"), Base);
        for (const char *c : {"classe01", "classe02"}) {
            const QString source =
                env.dossierProg() + QStringLiteral("/photos/") + QLatin1String(c);
            for (const QString &f : QDir(source).entryList(QDir::Files))
                fichiers::FileCopy(source + QLatin1Char('/') + f,
                                   PhotosD + QLatin1String(c) + QLatin1Char('\\') + f);
        }
    }
    // A card's row written straight into the database.
    static void ajouterCarte(const QString &classeur, const QString &fichier, const QVariant &pays,
                             const QVariant &lieu, const QVariant &detail, bool texte = false) {
        // The year is fixed at 1950 and known. Country, place and detail are variants, so that a
        // test can also write a row where they are null.
        dao::Database db(Base);
        db.Execute(QStringLiteral("INSERT INTO photos (repertoire, fichier, annee, inconnu, pays, "
                                  "lieu, detail, pixels, memoire, color, cdromid, texte) VALUES "
                                  "(?, ?, 1950, 0, ?, ?, ?, '64x48', 9216, 1, 1, ?)"),
                   {classeur, fichier, pays, lieu, detail, texte});
    }
    // Fills the fields without saving. A year of 1900, the bottom of the year bar, means that the
    // year is unknown.
    void decrireCarte(const QString &pays, const QString &lieu, const QString &detail, int annee) {
        c()->L_pays->setText(pays);
        c()->L_lieu->setText(lieu);
        c()->L_detail->setText(detail);
        c()->A_annee->setValue(annee);
    }
    // Keys typed one by one, as the keyboard sends them (any character, not only Latin-1).
    static void taper(QLineEdit *champ, const QString &texte) {
        for (const QChar ch : texte) {
            // The character travels as the event's text while the key stays unknown, because signs
            // such as the typographic quotes have no key code to send.
            QKeyEvent e(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(champ, &e);
        }
    }
    // Chooses the add option, then confirms. The result says that the click ran, not that a row
    // was written: a refused entry also returns true, so callers look at ligne() as well.
    bool enregistrer() {
        saisie->O_ajout->setChecked(true);
        return ok();
    }
    // Row 1 of the grid is the chosen photo's line, row 0 holding the titles.
    QString cellule(int colonne) const { return saisie->G_photo->TextMatrix(1, colonne); }
    // Both sides of a comparison go through this sort, so the test does not depend on where a list
    // puts an accented name such as États-Unis.
    static QStringList trie(QStringList l) {
        l.sort();
        return l;
    }
};

TEST_F(SaisieCartesTest, DemoListesDesPaysUneLigneParPays) {
    albumDemo();
    ASSERT_NE(ouvrirCartes(), nullptr);
    EXPECT_EQ(trie(elements(c()->L_pays)),
              trie({QStringLiteral("France"), QStringLiteral("Russie"), QStringLiteral("Suède"),
                    QStringLiteral("États-Unis")}));
    EXPECT_EQ(elements(c()->L_detail).size(), 5);
    EXPECT_TRUE(elements(c()->L_detail).contains(QStringLiteral("Les coupoles de l'église")));
    EXPECT_EQ(elements(c()->L_lieu).size(), 5);

    // Another spelling of a country recorded elsewhere, and a row without country or detail.
    creerPhoto(PhotosD + QStringLiteral("classe02\\x1.jpg"));
    creerPhoto(PhotosD + QStringLiteral("classe02\\x2.jpg"));
    // The country differs from the recorded one by its capital alone and must not add a line: four
    // countries stay four. The detail is new, so that list goes from 5 to 6.
    ajouterCarte(QStringLiteral("classe02"), QStringLiteral("x1"), QStringLiteral("france"),
                 QStringLiteral("Brest"), QStringLiteral("Le port"));
    // Null fields must not become an empty line in the lists.
    ajouterCarte(QStringLiteral("classe02"), QStringLiteral("x2"), QVariant(), QVariant(),
                 QVariant());
    ASSERT_TRUE(gestionnaire([this] { c()->charglistes(); }));
    EXPECT_EQ(elements(c()->L_pays).size(), 4);
    EXPECT_EQ(elements(c()->L_pays).filter(QStringLiteral("france"), Qt::CaseInsensitive).size(),
              1);
    EXPECT_EQ(elements(c()->L_detail).size(), 6);
    EXPECT_FALSE(elements(c()->L_detail).contains(QString()));
}

TEST_F(SaisieCartesTest, AlbumSansCartesListesVides) {
    ASSERT_NE(ouvrirCartes(), nullptr);
    EXPECT_TRUE(elements(c()->L_pays).isEmpty());
    EXPECT_TRUE(elements(c()->L_detail).isEmpty());
    EXPECT_TRUE(elements(c()->L_lieu).isEmpty());
    // The binders are listed even though no card is recorded, so an empty album still lets the
    // user choose one.
    EXPECT_EQ(elements(saisie->L_repertoire),
              (QStringList{QStringLiteral("classe01"), QStringLiteral("classe02")}));
}

TEST_F(SaisieCartesTest, FenetreSansPersonnesEvenementNiTypeEtSesColonnes) {
    ecranClasse(1024, 768);
    ASSERT_NE(ouvrirCartes(), nullptr);
    EXPECT_EQ(saisie->twips(c()->L_detail).width(), 2940);
    EXPECT_EQ(saisie->twips(c()->E_detail).width(), 2940);
    EXPECT_EQ(saisie->twips(saisie->L_lieu).width(), 2895);
    // QRect::right() is the last column inside the rectangle, hence the + 1: the controls touch
    // with neither gap nor overlap.
    EXPECT_EQ(saisie->twips(saisie->L_lieu).x(), saisie->twips(c()->L_pays).right() + 1);
    EXPECT_EQ(saisie->twips(c()->L_detail).x(), saisie->twips(saisie->L_lieu).right() + 1);
    // No type column: the version and the binders end at the information's left.
    EXPECT_EQ(saisie->twips(saisie->T_cdrom).x(), saisie->twips(saisie->E_compression).x());
    EXPECT_EQ(saisie->twips(saisie->L_repertoire).right() + 1,
              saisie->twips(saisie->E_compression).x());
    // The photo box lies under the photo list; "CONFIG" under "COMMENT".
    EXPECT_EQ(saisie->cadrey, saisie->twips(saisie->L_fichier).bottom() + 1);
    EXPECT_EQ(saisie->twips(saisie->B_config).y(), saisie->twips(saisie->B_comment).bottom() + 1);
    EXPECT_LE(saisie->twips(saisie->B_config).bottom() + 1,
              saisie->twips(saisie->B_finsaisie).bottom() + 1);

    // The controls for people, events and types must not exist at all. A hidden one would still be
    // found here and fail the check.
    for (const char *nom : {"L_person", "E_person", "L_evenement", "E_evenement", "L_type",
                            "E_type", "O_capture", "B_person"})
        EXPECT_EQ(saisie->findChild<QWidget *>(QLatin1String(nom)), nullptr) << nom;
    // Looks at the button texts as well, to catch one of these buttons created under another
    // object name.
    for (auto *b : saisie->findChildren<QAbstractButton *>())
        EXPECT_TRUE(b->text() != QStringLiteral("Capturer") &&
                    b->text() != QStringLiteral("PERSONN"))
            << b->text().toStdString();
    // The members inherited from the common window stay null in this edition, so shared code has
    // to test them before use.
    EXPECT_EQ(saisie->L_person, nullptr);
    EXPECT_EQ(saisie->L_photo[2], nullptr);

    // Eleven columns for ten titles: column 0 has neither title nor width. Column 6 is the detail,
    // whose width changes with the screen.
    ASSERT_EQ(saisie->G_photo->Cols(), 11);
    QStringList titres;
    for (int col = 1; col < 11; ++col)
        titres << saisie->G_photo->TextMatrix(0, col);
    EXPECT_EQ(titres, (QStringList{"Classeur", "Photo", "Année", "Pays", "Lieu", "Détail",
                                   "Format(pixels)", "Couleur", "Version", "Texte"}));
    EXPECT_EQ(saisie->G_photo->ColWidth(0), 0);
    EXPECT_EQ(saisie->G_photo->ColWidth(6), 4005);
}

TEST_F(SaisieCartesTest, DispositionA800EtA1600) {
    struct Cas {
        int largeur, hauteur, detail, colonneDetail;
    };
    for (const Cas cas : {Cas{800, 600, 2730, 4005}, Cas{1600, 1200, 4050, 13020}}) {
        SCOPED_TRACE(cas.largeur);
        ecranClasse(cas.largeur, cas.hauteur);
        ASSERT_NE(ouvrirCartes(), nullptr);
        EXPECT_EQ(saisie->twips(c()->L_detail).width(), cas.detail);
        EXPECT_EQ(saisie->G_photo->ColWidth(6), cas.colonneDetail);
        // The photo box always lies under the photo list.
        EXPECT_EQ(saisie->cadrey, saisie->twips(saisie->L_fichier).bottom() + 1);
        // The last button must end exactly at the right edge of the screen, in twips: 800 * 15 =
        // 12000 or 1600 * 15 = 24000.
        EXPECT_EQ(saisie->twips(saisie->B_finsaisie).right() + 1, cas.largeur * 15);
        // On the narrow screen there is no room for the detail beside the place, so it goes
        // underneath: same left edge, with its label directly below the place list. On a 1024
        // screen it stands to the right.
        if (cas.largeur == 800) {
            EXPECT_EQ(saisie->twips(c()->L_detail).x(), saisie->twips(saisie->L_lieu).x());
            EXPECT_EQ(saisie->twips(c()->E_detail).y(), saisie->twips(saisie->L_lieu).bottom() + 1);
        }
        // The window must be unloaded before the next screen size is tried, since it takes its
        // layout when it opens. The pointer is cleared because it would otherwise refer to a
        // destroyed window.
        formes::toutDecharger();
        saisie = nullptr;
    }
}

TEST_F(SaisieCartesTest, EffacVideLesListesEtLAnnee) {
    albumDemo();
    ASSERT_NE(ouvrirCartes(), nullptr);
    choisirClasseur(QStringLiteral("classe01"));
    choisirPhoto(QStringLiteral("stpet001"));
    EXPECT_EQ(c()->L_pays->text(), QStringLiteral("Russie"));
    EXPECT_EQ(c()->L_detail->text(), QStringLiteral("Les coupoles de l'église"));
    EXPECT_EQ(saisie->A_annee->value(), 1991);
    EXPECT_EQ(saisie->E_annee->text(), QStringLiteral(" 1991"));
    ASSERT_TRUE(gestionnaire([this] { c()->effac(); }));
    EXPECT_EQ(c()->L_pays->ListIndex(), -1);
    EXPECT_EQ(saisie->L_lieu->ListIndex(), -1);
    EXPECT_EQ(c()->L_detail->ListIndex(), -1);
    // After effac() the bar rests on its minimum, but the label is empty and does not announce an
    // unknown year. Nothing is entered yet, unlike the recorded card below, where the same
    // position shows the words.
    EXPECT_EQ(saisie->A_annee->value(), saisie->A_annee->minimum());
    EXPECT_EQ(saisie->E_annee->text(), QString());

    // A card of unknown year (Courchevel) shows it so.
    choisirPhoto(QStringLiteral("cour001"));
    EXPECT_EQ(saisie->A_annee->value(), 1900);
    EXPECT_EQ(saisie->E_annee->text(), QStringLiteral("année inconnue"));
    EXPECT_EQ(cellule(3), QStringLiteral("Inconnue"));
    // The binder click clears the three texts.
    choisirClasseur(QStringLiteral("classe02"));
    EXPECT_TRUE(c()->L_pays->text().isEmpty());
    EXPECT_TRUE(saisie->L_lieu->text().isEmpty());
    EXPECT_TRUE(c()->L_detail->text().isEmpty());
}

TEST_F(SaisieCartesTest, CarteDAnneeInconnueNouveauPaysPuisMemePays) {
    for (const char *p : {"p1", "p2"})
        creerPhoto(PhotosD + QStringLiteral("classe01\\") + QLatin1String(p) +
                   QStringLiteral(".jpg"));
    ASSERT_NE(ouvrirCartes(), nullptr);
    choisirClasseur(QStringLiteral("classe01"));
    choisirPhoto(QStringLiteral("p1"));
    // A photo without a row selects the add option by itself, and a recorded one selects the
    // modify option further down.
    EXPECT_TRUE(saisie->O_ajout->isChecked());
    decrireCarte(QStringLiteral("Islande"), QStringLiteral("Reykjavik"), QStringLiteral("Le port"),
                 1900);
    EXPECT_EQ(saisie->E_annee->text(), QStringLiteral("année inconnue"));
    ASSERT_TRUE(enregistrer());
    const QVariantMap r = ligne(QStringLiteral("p1"));
    ASSERT_FALSE(r.isEmpty());
    // An unknown year is stored twice: the flag is set and the year kept at 1900. The grid shows
    // the word from the flag, not the number.
    EXPECT_TRUE(r.value("inconnu").toBool());
    EXPECT_EQ(r.value("annee").toInt(), 1900);
    EXPECT_EQ(r.value("pays").toString(), QStringLiteral("Islande"));
    EXPECT_EQ(r.value("detail").toString(), QStringLiteral("Le port"));
    EXPECT_EQ(r.value("pixels").toString(), QStringLiteral("64x48"));
    EXPECT_EQ(cellule(3), QStringLiteral("Inconnue"));
    EXPECT_EQ(cellule(4), QStringLiteral("Islande"));
    EXPECT_EQ(cellule(9), QStringLiteral("1.00"));
    // Country and detail are new to the album, so saving the card must bring them into the lists
    // without reopening the window.
    EXPECT_EQ(elements(c()->L_pays), (QStringList{QStringLiteral("Islande")}));
    EXPECT_EQ(elements(c()->L_detail), (QStringList{QStringLiteral("Le port")}));

    // The next unrecorded card is offered the remembered entry.
    choisirPhoto(QStringLiteral("p2"));
    EXPECT_EQ(c()->L_pays->text(), QStringLiteral("Islande"));
    EXPECT_EQ(saisie->L_lieu->text(), QStringLiteral("Reykjavik"));
    EXPECT_EQ(c()->L_detail->text(), QStringLiteral("Le port"));
    EXPECT_EQ(saisie->E_annee->text(), QStringLiteral("année inconnue"));

    // A country already present does not reload its list: a line put there stays.
    c()->L_pays->liste()->addItem(QStringLiteral("témoin"));
    c()->L_detail->setText(QStringLiteral("Le geyser"));
    c()->A_annee->setValue(1980);
    ASSERT_TRUE(enregistrer());
    EXPECT_FALSE(ligne(QStringLiteral("p2")).value("inconnu").toBool());
    EXPECT_EQ(ligne(QStringLiteral("p2")).value("annee").toInt(), 1980);
    EXPECT_TRUE(elements(c()->L_pays).contains(QStringLiteral("témoin")));
    // The detail was new this time, so its list did grow, from one line to two, while the country
    // list stayed as it was.
    EXPECT_EQ(elements(c()->L_detail).size(), 2);

    // Modifying gives the year back: no longer unknown.
    choisirPhoto(QStringLiteral("p1"));
    EXPECT_TRUE(saisie->O_modif->isChecked());
    // Moving the bar off its minimum must clear the flag along with writing the year, or the card
    // would still show as unknown despite having 1960.
    saisie->A_annee->setValue(1960);
    ASSERT_TRUE(ok());
    EXPECT_FALSE(ligne(QStringLiteral("p1")).value("inconnu").toBool());
    EXPECT_EQ(ligne(QStringLiteral("p1")).value("annee").toInt(), 1960);
    EXPECT_EQ(cellule(3), QStringLiteral("1960"));
}

// A card recorded before the first year was raised above its year keeps that year: shown as
// it is, written back unchanged when only its detail changes; the user may still change it.
TEST_F(SaisieCartesTest, AnneeSousLaPremiereAnneeGardee) {
    // The current date is moved to 2035 so that a first year of 2030 leaves a range to choose
    // from. The recorded 2025 then falls below the range.
    metriques::definirAujourdhui(QDate(2035, 6, 1));
    creerPhoto(PhotosD + QStringLiteral("classe01\\p1.jpg"));
    ajouterCarte(QStringLiteral("classe01"), QStringLiteral("p1"), QStringLiteral("France"),
                 QStringLiteral("Paris"), QStringLiteral("La tour"));
    {
        // The update runs in its own block, so the connection ends before the window opens. It
        // replaces the 1950 written by ajouterCarte().
        dao::Database db(Base);
        db.Execute(QStringLiteral("UPDATE photos SET annee = 2025, inconnu = 0"));
    }
    // Must be set before the window opens, so that the year bar starts at 2030 and cannot itself
    // stand on 2025. The label and the grid have to show the recorded year all the same.
    configprog.anneedebut = 2030;
    ASSERT_NE(ouvrirCartes(), nullptr);
    choisirClasseur(QStringLiteral("classe01"));
    choisirPhoto(QStringLiteral("p1"));
    ASSERT_TRUE(saisie->O_modif->isChecked());
    EXPECT_EQ(saisie->E_annee->text(), QStringLiteral(" 2025"));
    EXPECT_EQ(cellule(3), QStringLiteral("2025"));

    // The year bar is not touched here. Saving its position instead of the kept year would change
    // 2025 to 2030 without the user having asked.
    c()->L_detail->setText(QStringLiteral("L'arc"));
    ASSERT_TRUE(ok());
    QVariantMap r = ligne(QStringLiteral("p1"));
    EXPECT_EQ(r.value("detail").toString(), QStringLiteral("L'arc"));
    EXPECT_EQ(r.value("annee").toInt(), 2025);
    EXPECT_FALSE(r.value("inconnu").toBool());

    // Chosen again, then the year moved by the user: his year is recorded.
    choisirPhoto(QStringLiteral("p1"));
    EXPECT_EQ(saisie->E_annee->text(), QStringLiteral(" 2025"));
    // Once the user moves the bar, the kept year no longer applies: 2032 is shown and saved.
    saisie->A_annee->setValue(2032);
    EXPECT_EQ(saisie->E_annee->text(), QStringLiteral(" 2032"));
    ASSERT_TRUE(ok());
    r = ligne(QStringLiteral("p1"));
    EXPECT_EQ(r.value("annee").toInt(), 2032);
    EXPECT_FALSE(r.value("inconnu").toBool());
}

TEST_F(SaisieCartesTest, VerificationsDeLaSaisie) {
    creerPhoto(PhotosD + QStringLiteral("classe01\\p1.jpg"));
    ASSERT_NE(ouvrirCartes(), nullptr);
    choisirClasseur(QStringLiteral("classe01"));
    choisirPhoto(QStringLiteral("p1"));
    struct Cas {
        const char *nom;
        QString pays, lieu, detail;
        // Serves both as the text expected in the error box and as the expected outcome: when it
        // is empty the card must be recorded.
        QString message; // empty: recorded
    };
    // The accepted entry stands last because the cases share one photo, and the refused ones must
    // find it still without a row. Fifty characters is the longest country accepted, so 51 and 50
    // test both sides of the limit.
    const Cas cas[] = {
        {"sans pays",
         {},
         QStringLiteral("Brest"),
         QStringLiteral("Port"),
         QStringLiteral("manque pays")},
        {"sans lieu",
         QStringLiteral("France"),
         {},
         QStringLiteral("Port"),
         QStringLiteral("manque lieu")},
        {"sans détail",
         QStringLiteral("France"),
         QStringLiteral("Brest"),
         {},
         QStringLiteral("manque détail")},
        {"pays de 51", QString(51, u'p'), QStringLiteral("Brest"), QStringLiteral("Port"),
         QStringLiteral("Nom de pays trop long(max:50 caractères)") + CR +
             QStringLiteral("Utiliser MODIFIER CHAMPS BASE DE DONNEES")},
        {"détail de 51", QStringLiteral("France"), QStringLiteral("Brest"), QString(51, u'd'),
         QStringLiteral("Nom de détail trop long(max:50 caractères)") + CR +
             QStringLiteral("Utiliser MODIFIER CHAMPS BASE DE DONNEES")},
        {"pays de 50, année inconnue",
         QString(50, u'p'),
         QStringLiteral("Brest"),
         QStringLiteral("Port"),
         {}},
    };
    for (const Cas &k : cas) {
        SCOPED_TRACE(k.nom);
        decrireCarte(k.pays, k.lieu, k.detail, 1900);
        // A box is queued just for the entries to be refused. The check on remaining answers then
        // proves that it was shown, and the row must exist exactly when no message was expected.
        if (!k.message.isEmpty())
            dialogues::script().boite(QStringLiteral("ERREUR SAISIE"), k.message, vbOK, {},
                                      vbExclamation);
        ASSERT_TRUE(enregistrer());
        EXPECT_EQ(dialogues::script().attentesRestantes(), 0);
        EXPECT_EQ(ligne(QStringLiteral("p1")).isEmpty(), !k.message.isEmpty());
    }
    EXPECT_EQ(ligne(QStringLiteral("p1")).value("pays").toString(), QString(50, u'p'));
}

TEST_F(SaisieCartesTest, FiltreDesTouchesEtDuCollerListeIntacte) {
    albumDemo();
    ASSERT_NE(ouvrirCartes(), nullptr);
    // Sixteen characters, each replaced by one space, so the length does not change: "a" followed
    // by these gives "a" and sixteen spaces.
    const QString interdits = QStringLiteral("'\"&()<=>[]{|}\u2019\u00ab\u00bb");
    for (entry::ComboSimple *liste : {c()->L_pays, c()->L_detail}) {
        liste->setText({});
        ASSERT_TRUE(gestionnaire([&] { taper(liste->edit(), "a" + interdits); }));
        EXPECT_EQ(liste->text(), QStringLiteral("a") + QString(interdits.size(), u' '));
        liste->setText({});
        // Pasting does not go through the key presses, so it needs a filter of its own. The
        // apostrophe in front adds one more space, after the "l".
        QApplication::clipboard()->setText(QStringLiteral("l'") + interdits);
        ASSERT_TRUE(gestionnaire([&] { liste->edit()->paste(); }));
        EXPECT_EQ(liste->text(), QStringLiteral("l ") + QString(interdits.size(), u' '));
    }
    // The handler receives the code by reference and rewrites it: 39, the apostrophe, and 171, the
    // opening French quote, become 32, a space. An ordinary letter is left as it is.
    int code = 39;
    c()->L_pays_KeyPress(code);
    EXPECT_EQ(code, 32);
    code = 171;
    c()->L_detail_KeyPress(code);
    EXPECT_EQ(code, 32);
    code = 'e';
    c()->L_detail_KeyPress(code);
    EXPECT_EQ(code, 'e');

    // A detail with an apostrophe chosen in the list with the mouse stays as it is, and is
    // saved so.
    choisirClasseur(QStringLiteral("classe01"));
    choisirPhoto(QStringLiteral("bour001"));
    QListWidget *details = c()->L_detail->liste();
    const auto trouves =
        details->findItems(QStringLiteral("Les coupoles de l'église"), Qt::MatchExactly);
    ASSERT_EQ(trouves.size(), 1);
    // The line has to be scrolled into view before its rectangle is taken, or the click could land
    // outside the visible part of the list.
    details->scrollToItem(trouves.first());
    QTest::mouseClick(details->viewport(), Qt::LeftButton, {},
                      details->visualItemRect(trouves.first()).center());
    // The filter applies to what is typed or pasted, not to a line chosen in the list. Filtering
    // it too would turn the recorded "l'église" into a different detail.
    EXPECT_EQ(c()->L_detail->text(), QStringLiteral("Les coupoles de l'église"));
    ASSERT_TRUE(ok()); // "Modifier" is the option of a recorded card
    EXPECT_EQ(ligne(QStringLiteral("bour001")).value("detail").toString(),
              QStringLiteral("Les coupoles de l'église"));
}

TEST_F(SaisieCartesTest, SuppressionAvecSauvegardeEtClasseurVide) {
    configprog.sauvegarde = QStringLiteral("oui");
    creerClasseur(QStringLiteral("D:"), QStringLiteral("classe03"));
    // The same three files are laid on D: and on C:, because with the backup on a deletion has to
    // remove the copy as well.
    for (const QString &r : {QStringLiteral("D:"), QStringLiteral("C:")}) {
        for (const char *d : {"photos", "miniatur", "texte"})
            fichiers::creerDossiers(r + QStringLiteral("\\ALBUMTEST\\") + QLatin1String(d) +
                                    QStringLiteral("\\classe03"));
        creerPhoto(r + QStringLiteral("\\ALBUMTEST\\photos\\classe03\\seule.jpg"));
        creerPhoto(r + QStringLiteral("\\ALBUMTEST\\miniatur\\classe03\\seule.jpg"));
        env.ecrire(r + QStringLiteral("\\ALBUMTEST\\texte\\classe03\\seule.rtf"), "{\\rtf1}");
    }
    // The last argument says that the card has a text, to go with the .rtf files just written.
    ajouterCarte(QStringLiteral("classe03"), QStringLiteral("seule"), QStringLiteral("Italie"),
                 QStringLiteral("Rome"), QStringLiteral("Le Colisée"), true);
    ASSERT_NE(ouvrirCartes(), nullptr);
    choisirClasseur(QStringLiteral("classe03"));
    choisirPhoto(QStringLiteral("seule"));
    saisie->O_supp->setChecked(true);
    // Two questions are answered in order: the deletion of the files, then that of the binder. The
    // second comes because the card was the only one in classe03. Their wording is part of the
    // test, including the passage about the backup.
    dialogues::script().boite(
        QStringLiteral("SUPPRESSION"),
        QStringLiteral("Vous allez supprimer les fichiers classe03\\seule\r-de la base de données"
                       "\r-de l'unité de stockage(photos et miniatur et texte,s'il existe)\r"
                       "-et de la sauvegarde sur le disque c:\\ (photos et miniatur et texte,"
                       "s'il existe)\rPas d'annulation possible\rContinuer ?"),
        vbYes);
    dialogues::script().boite(QStringLiteral("CLASSEUR VIDE"),
                              QStringLiteral("Le classeur classe03 est vide\r"
                                             "Supprimer ce classeur ?"),
                              vbYes);
    ASSERT_TRUE(ok());
    EXPECT_TRUE(ligne(QStringLiteral("seule")).isEmpty());
    for (const QString &r : {QStringLiteral("D:"), QStringLiteral("C:")})
        for (const char *d : {"photos", "miniatur", "texte"})
            EXPECT_FALSE(fichiers::existeDossier(r + QStringLiteral("\\ALBUMTEST\\") +
                                                 QLatin1String(d) + QStringLiteral("\\classe03")))
                << r.toStdString() << d;
    // The binder's audio folder of the test's own album is not the edition's: it stays.
    EXPECT_TRUE(fichiers::existeDossier(QStringLiteral("D:\\ALBUMTEST\\audio\\classe03")));
    // The deleted binder must also leave the list on screen, not just the disk.
    EXPECT_EQ(elements(saisie->L_repertoire),
              (QStringList{QStringLiteral("classe01"), QStringLiteral("classe02")}));
}

TEST_F(SaisieCartesTest, FermetureEcritTorvelinEtFermeLesFenetres) {
    creerPhoto(PhotosD + QStringLiteral("classe01\\p1.jpg"));
    ASSERT_NE(ouvrirCartes(), nullptr);
    choisirClasseur(QStringLiteral("classe01"));
    choisirPhoto(QStringLiteral("p1"));
    decrireCarte(QStringLiteral("Norvège"), QStringLiteral("Bergen"), QStringLiteral("Le quai"),
                 1970);
    ASSERT_TRUE(enregistrer());
    // Asking for a form by its name loads it. Four other windows are thus open when the entry
    // window closes, and it must unload them too.
    for (const char *nom : {"Config", "PHOTO", "SCANNER", "IMPRIM"})
        formes::forme(QLatin1String(nom));
    ASSERT_TRUE(gestionnaire([this] { saisie->B_finsaisie_Click(); }));
    EXPECT_FALSE(formes::chargee(QStringLiteral("SAISIE")));
    for (const char *nom : {"Config", "PHOTO", "SCANNER", "IMPRIM"})
        EXPECT_FALSE(formes::chargee(QLatin1String(nom))) << nom;
    // The settings file is read from the program folder after the close, which is what writes it.
    // The fixed positions of the titles matter, as the values are found by line number.
    const QStringList l = fichiers::lireLignes(env.dossierProg() + QStringLiteral("/torvelin.ini"));
    // 22 lines, then the CR LF that follows the whole text.
    ASSERT_EQ(l.size(), 23);
    EXPECT_TRUE(l.last().isEmpty());
    EXPECT_EQ(l.value(0), QStringLiteral("Fichier de configuration Saisie Cartes"));
    EXPECT_EQ(l.value(8), QStringLiteral("[Logiciel Access]"));
    EXPECT_EQ(l.value(11), QStringLiteral("[Sauvegarde]"));
    // The card saved before the close must still be in the database afterwards.
    EXPECT_EQ(ligne(QStringLiteral("p1")).value("pays").toString(), QStringLiteral("Norvège"));
}

TEST_F(SaisieCartesTest, IndicationDesPhotosNonEnregistrees) {
    creerPhoto(PhotosD + QStringLiteral("classe01\\p1.jpg"));
    // The message is queued first because it appears during the opening. This test then creates
    // the window directly instead of through ouvrirCartes(), and keeps the pointer in saisie for
    // the check.
    dialogues::script().boite(QStringLiteral("CORRECTION"),
                              QStringLiteral("\rRepérer les photos non enregistrées par la liste "
                                             "de fichiers\r"),
                              vbOK);
    EXPECT_TRUE(gestionnaire([this] { saisie = formes::de<entry::Saisie>("SAISIE"); }));
    ASSERT_NE(qobject_cast<SaisieCartes *>(saisie), nullptr);
}

TEST_F(SaisieCartesTest, RetourDuScannerSeuleLaRetoucheResteEnCours) {
    creerPhoto(PhotosD + QStringLiteral("classe01\\p1.jpg"));
    ASSERT_NE(ouvrirCartes(), nullptr);
    for (const char *mode : {"scanner", "ouvrir", "retouche"}) {
        SCOPED_TRACE(mode);
        // The flag is raised again in each round, since the first two modes are expected to lower
        // it.
        liaisons.acquisencours = true;
        liaisons.modeacquis = QLatin1String(mode);
        liaisons.classacquis = QStringLiteral("classe01");
        liaisons.fichacquis = QStringLiteral("p1");
        ASSERT_TRUE(gestionnaire([this] { saisie->retourscanner(); }));
        // The comparison is true for the retouch alone: the other two modes end the acquisition on
        // return. In all three, the window must come back to the binder and photo named in
        // liaisons.
        EXPECT_EQ(liaisons.acquisencours, QLatin1String(mode) == QLatin1String("retouche"));
        EXPECT_EQ(saisie->classeur(), QStringLiteral("classe01"));
        EXPECT_EQ(saisie->photo(), QStringLiteral("p1"));
        // The photo has a file but no row yet, so the window offers to add it.
        EXPECT_TRUE(saisie->O_ajout->isChecked());
    }
}

} // namespace
} // namespace album::test
