// The common dialog control: scripted answers, CancelError, the drive map in the file dialogs,
// and the real file and font dialogs driven through their controls.
#include "platform/base/erreurs.h"
#include "platform/dialoguecommun/dialoguecommun.h"
#include "platform/fichiers/fichiers.h"
#include "platform/fichiers/lecteurs.h"
#include "support/environnement.h"
#include "support/genre_erreur.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListWidget>
#include <QPageLayout>
#include <QPrinter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <gtest/gtest.h>

using namespace album;
using dialogues::Affichage;
using dialogues::script;

namespace {

// Description and pattern pairs separated by bars, with a trailing bar that must not count as a
// third type. The order matters to the real file dialog's test: the wav type is entry 0 of its
// list and the mp3 type entry 1.
const QString FiltreAudio =
    QStringLiteral("fichiers audio (*.wav)|*.wav|fichiers mp3 (*.mp3)|*.mp3|");

// A world with C: fixed, E: fixed holding a few files, F: a cdrom, G: a removable unit absent.
struct Monde {
    test::Environnement env;
    // C: needs no call here, since the environment already provides it: the real dialog's list of
    // places expects it ahead of these three. The order of the calls is also the order of the
    // letters in that list, where G: is entry 3.
    Monde() {
        env.ajouterLecteur('E');
        env.ajouterLecteur('F', QStringLiteral("cdrom"));
        env.ajouterLecteur('G', QStringLiteral("amovible"), false);
        env.ecrire(QStringLiteral("E:\\Outils\\Capture.exe"), "MZ");
        // The odd mix of cases is deliberate. Tests type this name as MER.wav or mer.wav and
        // expect Mer.WAV back, and the pattern *.wav has to match its capital extension.
        env.ecrire(QStringLiteral("E:\\Sons\\Mer.WAV"), "RIFF");
        env.ecrire(QStringLiteral("E:\\Sons\\vent.mp3"), "ID3");
        // Matches neither pattern of FiltreAudio, so it would show up in the listed names if the
        // dialog stopped filtering.
        env.ecrire(QStringLiteral("E:\\Sons\\lisezmoi.txt"), "x");
        // The environment can put a file on the cdrom although the dialogs refuse to save there:
        // F: serves both for a successful opening and for a refused saving.
        env.ecrire(QStringLiteral("F:\\brivalon.zip"), "PK");
    }
};

} // namespace

// A filter string is cut into types, each a description with its list of patterns. Descriptions
// and patterns alternate between the bars, and an input that yields no usable pair falls back to a
// single type showing all files.
TEST(DialogueCommun, FiltreDeVbEnTypes) {
    struct Cas {
        const char *filtre;
        std::vector<std::pair<QString, QStringList>> attendu;
    };
    // The edges covered: a semicolon splits patterns and the space after it is dropped, so "*.bmp;
    // *.png" gives "*.bmp" and "*.png"; a lone description without a pattern ("seul") gives the
    // fallback; a pair with an empty pattern ("vide||") is skipped while the pair after it is
    // kept.
    const std::vector<Cas> cas = {
        {"fichiers audio (*.wav)|*.wav|fichiers mp3 (*.mp3)|*.mp3|",
         {{"fichiers audio (*.wav)", {"*.wav"}}, {"fichiers mp3 (*.mp3)", {"*.mp3"}}}},
        {"FormatZip File ZIP|*ZIP*|", {{"FormatZip File ZIP", {"*ZIP*"}}}},
        {"Images|*.jpg;*.bmp; *.png", {{"Images", {"*.jpg", "*.bmp", "*.png"}}}},
        {"", {{"Tous les fichiers", {"*"}}}},
        {"seul", {{"Tous les fichiers", {"*"}}}},
        {"vide||Tout|*.*|", {{"Tout", {"*.*"}}}},
    };
    for (const Cas &c : cas) {
        const auto types = dialogues::analyserFiltre(QString::fromUtf8(c.filtre));
        // Stops the test on a wrong count, because the loop below uses the same index in both
        // lists and would read past the end of the shorter one.
        ASSERT_EQ(types.size(), c.attendu.size()) << c.filtre;
        for (std::size_t i = 0; i < types.size(); ++i) {
            EXPECT_EQ(types[i].description, c.attendu[i].first) << c.filtre;
            EXPECT_EQ(types[i].motifs, c.attendu[i].second) << c.filtre;
        }
    }
}

// A host path comes back as the drive path the system expects, the deepest drive winning, and
// through symbolic links; any other stays a host path.
TEST(DialogueCommun, CheminSystemeParLaCarteDesLecteurs) {
    test::Environnement env;
    const QString e = env.ajouterLecteur('E');
    // H: is a folder inside E:; L: a link to E:'s folder.
    QDir().mkpath(e + "/dedans/plus");
    // The map written by the environment is replaced as a whole, so E:, H: and L: are the drives
    // of this test and a path under another folder has no letter to take.
    QFile::remove(env.fichierCarte());
    QFile carte(env.fichierCarte());
    ASSERT_TRUE(QFile::link(e, env.racine() + "/lien-e"));
    ASSERT_TRUE(carte.open(QIODevice::WriteOnly));
    carte.write(
        ("E: fixe " + e + "\nH: fixe " + e + "/dedans\nL: fixe " + env.racine() + "/lien-e\n")
            .toUtf8());
    carte.close();
    // The map file was rewritten behind the module's back; it has to be read again before any path
    // is translated.
    lecteurs::recharger();
    struct Cas {
        QString hote, attendu;
    };
    // A drive's folder matches at a folder boundary only: "dedansx" begins like H:'s folder
    // "dedans" but stays on E:. For "lien-e/dedans/plus" the text alone would give L:, yet
    // following the link leads into H:'s folder, which is deeper, hence "H:\plus". Paths outside
    // the map are still tidied: "//" and ".." disappear.
    const std::vector<Cas> cas = {
        {e, "E:\\"},
        {e + "/", "E:\\"},
        {e + "/a.txt", "E:\\a.txt"},
        {e + "/dedans", "H:\\"},
        {e + "/dedans/plus/x.wav", "H:\\plus\\x.wav"},
        {e + "/dedansx/y", "E:\\dedansx\\y"},
        {env.racine() + "/lien-e/dedans/plus", "H:\\plus"},
        {env.racine() + "/lien-e/absent.txt", "L:\\absent.txt"},
        {"/usr/bin/true", "/usr/bin/true"},
        {"/usr//bin/../bin/true", "/usr/bin/true"},
    };
    for (const Cas &c : cas)
        EXPECT_EQ(lecteurs::cheminSysteme(c.hote), c.attendu) << c.hote.toStdString();
}

// ShowOpen, scripted: the file picked comes back as the system writes it, in its real case;
// the journal keeps what the dialog was prepared with.
TEST(DialogueCommun, ShowOpenRendLeFichierChoisi) {
    Monde m;
    CommonDialog d;
    d.CancelError = true;
    d.Filter = FiltreAudio;
    // Written in another case than the folder on disk. The relative names below must still be
    // found in it, while the journal must show it exactly as set here.
    d.InitDir = QStringLiteral("E:\\SONS");
    struct Cas {
        QString tape, attendu;
    };
    const std::vector<Cas> cas = {
        {"E:\\SONS\\MER.wav", "E:\\Sons\\Mer.WAV"},
        {"vent.mp3", "E:\\Sons\\vent.mp3"},     // relative to the starting folder
        {"\"vent.mp3\"", "E:\\Sons\\vent.mp3"}, // quoted as Windows allows
        {"e:/outils/capture.EXE", "E:\\Outils\\Capture.exe"},
        {"/usr/bin/true", "/usr/bin/true"},       // any folder of the machine
        {"F:\\BRIVALON.ZIP", "F:\\brivalon.zip"}, // a disc is read
    };
    for (const Cas &c : cas) {
        // The answer is queued before the dialog is shown, since ShowOpen takes it from the script
        // instead of waiting for a user.
        script().ouvrir(c.tape);
        EXPECT_TRUE(d.ShowOpen());
        EXPECT_EQ(d.FileName, c.attendu);
        // QFileInfo does not split on backslashes on a Unix host, so they are turned into slashes
        // first, on a copy because the expected path is const.
        EXPECT_EQ(d.FileTitle, QFileInfo(QString(c.attendu).replace('\\', '/')).fileName());
    }
    // The first showing is the one examined because `d` is reused through the loop: at that moment
    // FileName was still empty, which is what the bare "fichier=" at the end of the text below
    // checks.
    const Affichage &a = script().journal().front();
    EXPECT_EQ(a.genre, Affichage::Genre::Ouvrir);
    EXPECT_EQ(a.titre, QStringLiteral("Ouvrir"));
    EXPECT_EQ(a.texte, "filtre=" + FiltreAudio + "\rdossier=E:\\SONS\rfichier=");
    // The answer has the same layout as the preparation, with the file filled in. The folder keeps
    // the case it was given even though the file's path shows the real one.
    EXPECT_EQ(a.reponse, "filtre=" + FiltreAudio + "\rdossier=E:\\SONS\rfichier=E:\\Sons\\Mer.WAV");
}

// Annuler: with CancelError the error 32755 is raised, without it Show answers false; both
// leave every property as it was.
TEST(DialogueCommun, AnnulerLeveLErreur32755SeulementAvecCancelError) {
    Monde m;
    using Genre = Affichage::Genre;
    // Pairs each kind of dialog with the call that shows it, so that one body checks the same
    // cancelling rules on all five.
    const std::vector<std::pair<Genre, std::function<bool(CommonDialog &)>>> dialogues = {
        {Genre::Ouvrir, [](CommonDialog &d) { return d.ShowOpen(); }},
        {Genre::Enregistrer, [](CommonDialog &d) { return d.ShowSave(); }},
        {Genre::Couleur, [](CommonDialog &d) { return d.ShowColor(); }},
        {Genre::Police, [](CommonDialog &d) { return d.ShowFont(); }},
        {Genre::Imprimante, [](CommonDialog &d) { return d.ShowPrinter(); }},
    };
    for (const auto &[genre, montrer] : dialogues) {
        CommonDialog d;
        d.FileName = QStringLiteral("E:\\Sons\\vent.mp3");
        d.Color = Qt::red;
        d.FontName = QStringLiteral("Arial");
        d.Copies = 3;
        d.CancelError = true;
        // The scripted user changes the properties and then cancels by returning false. None of
        // these values may reach `d`, which a plain annuler() would not prove.
        script().commun(genre, [](CommonDialog &c) {
            c.FileName = QStringLiteral("autre");
            c.Color = Qt::blue;
            c.FontName = QStringLiteral("Courier");
            c.Copies = 1;
            return false;
        });
        // Inside this loop `genre` is the kind of dialog and hides the helper function of that
        // name, so the exception is caught by hand. That also gives access to its number.
        try {
            montrer(d);
            ADD_FAILURE() << "pas d'erreur pour " << dialogues::nomGenre(genre).toStdString();
        } catch (const Erreur &e) {
            EXPECT_EQ(e.type(), TypeErreur::Annule);
            EXPECT_EQ(e.numero(), 32755);
        }
        // Second round on the same object, this time without an error. The property checks after
        // it cover both rounds, as nothing resets `d` in between.
        d.CancelError = false;
        script().annuler(genre);
        EXPECT_FALSE(montrer(d));
        EXPECT_EQ(d.FileName, QStringLiteral("E:\\Sons\\vent.mp3"));
        EXPECT_EQ(d.Color, QColor(Qt::red));
        EXPECT_EQ(d.FontName, QStringLiteral("Arial"));
        EXPECT_EQ(d.Copies, 3);
        // An empty answer in the journal is how a cancelled dialog is told from one that returned
        // a choice.
        EXPECT_TRUE(script().journal().back().reponse.isEmpty());
    }
    script().ouvrir({}); // an empty choice is Annuler too
    CommonDialog d;
    d.CancelError = true;
    // Outside the loop `genre` is the helper again: it runs the call and returns the type of the
    // error raised.
    EXPECT_EQ(genre([&] { d.ShowOpen(); }), TypeErreur::Annule);
}

// A choice the real dialog would refuse, a dialog nobody scripted and one of another kind all
// throw DialogueImprevu and are kept as problems.
TEST(DialogueCommun, DialogueImprevuOuChoixImpossibleFaitEchouerLeTest) {
    Monde m;
    struct Cas {
        const char *nom;
        std::function<void()> preparer;
        std::function<void(CommonDialog &)> montrer;
    };
    // Each case queues an answer, then shows a dialog that cannot accept it. F: is refused here
    // for saving although reading from it works, and the underline is refused because a new
    // CommonDialog does not have cdlCFEffects in its flags.
    const std::vector<Cas> cas = {
        {"rien de prévu", [] {}, [](CommonDialog &d) { d.ShowOpen(); }},
        {"autre genre", [] { script().couleur(Qt::red); }, [](CommonDialog &d) { d.ShowFont(); }},
        {"une boîte attendue", [] { script().boite("X", "", vbOK); },
         [](CommonDialog &d) { d.ShowColor(); }},
        {"fichier absent", [] { script().ouvrir("E:\\Sons\\absent.wav"); },
         [](CommonDialog &d) { d.ShowOpen(); }},
        {"dossier au lieu d'un fichier", [] { script().ouvrir("E:\\Sons"); },
         [](CommonDialog &d) { d.ShowOpen(); }},
        {"lecteur absent", [] { script().ouvrir("G:\\x.wav"); },
         [](CommonDialog &d) { d.ShowOpen(); }},
        {"enregistrer sur le disque", [] { script().enregistrer("F:\\nouveau.txt"); },
         [](CommonDialog &d) { d.ShowSave(); }},
        {"dossier absent", [] { script().enregistrer("E:\\Absent\\x.txt"); },
         [](CommonDialog &d) { d.ShowSave(); }},
        {"nom incorrect", [] { script().enregistrer("E:\\a<b.txt"); },
         [](CommonDialog &d) { d.ShowSave(); }},
        {"taille impossible", [] { script().police({.taille = 0.0}); },
         [](CommonDialog &d) { d.ShowFont(); }},
        {"effets sans cdlCFEffects", [] { script().police({.souligne = true}); },
         [](CommonDialog &d) { d.ShowFont(); }},
        {"imprimante inconnue", [] { script().imprimante({.nom = QStringLiteral("Nulle part")}); },
         [](CommonDialog &d) { d.ShowPrinter(); }},
        {"zéro copie", [] { script().imprimante({.copies = 0}); },
         [](CommonDialog &d) { d.ShowPrinter(); }},
    };
    for (const Cas &c : cas) {
        c.preparer();
        CommonDialog d;
        // With CancelError set, a bad choice mistaken for Annuler would throw as well, but as an
        // Erreur of type Annule; EXPECT_THROW asks for DialogueImprevu and so tells the two apart.
        d.CancelError = true;
        EXPECT_THROW(c.montrer(d), dialogues::DialogueImprevu) << c.nom;
        EXPECT_FALSE(script().problemes().isEmpty()) << c.nom;
        // Clears the answers left unused, such as the colour queued for a font dialog, and the
        // recorded problems. Otherwise the next case could take an old answer, or pass its check
        // on an old problem.
        script().reinitialiser();
    }
}

// ShowSave: a name typed in the starting folder, the default extension, the replace question
// and a read-only file.
TEST(DialogueCommun, ShowSaveVerifieLeNomEtDemandeAvantDeRemplacer) {
    Monde m;
    CommonDialog d;
    d.CancelError = true;
    d.InitDir = QStringLiteral("E:\\Sons");
    d.DefaultExt = QStringLiteral("wav");
    d.Flags = cdlOFNOverwritePrompt;

    // No file of that name exists, so no question is asked although cdlOFNOverwritePrompt is set.
    // The missing extension is completed from DefaultExt: "nouveau" becomes "nouveau.wav".
    script().enregistrer(QStringLiteral("nouveau"));
    EXPECT_TRUE(d.ShowSave());
    EXPECT_EQ(d.FileName, QStringLiteral("E:\\Sons\\nouveau.wav"));
    EXPECT_EQ(d.FileTitle, QStringLiteral("nouveau.wav"));

    // Two answers are queued in the order they are needed: the name, then the box it provokes. The
    // lower-case name must be recognised as the existing Mer.WAV. Answering No ends as Annuler,
    // and FileName keeps the result of the step before.
    script()
        .enregistrer(QStringLiteral("mer.wav"))
        .boite(QStringLiteral("Enregistrer sous"), QStringLiteral("Mer.WAV existe déjà."), vbNo);
    EXPECT_EQ(genre([&] { d.ShowSave(); }), TypeErreur::Annule);
    EXPECT_EQ(d.FileName, QStringLiteral("E:\\Sons\\nouveau.wav"));

    // The same choice accepted. This time the buttons and the icon of the question are checked
    // too, and the name comes back in the case it has on disk, not as typed.
    script()
        .enregistrer(QStringLiteral("mer.wav"))
        .boite(QStringLiteral("Enregistrer sous"), QStringLiteral("Voulez-vous le remplacer ?"),
               vbYes, {}, vbYesNo + vbExclamation);
    EXPECT_TRUE(d.ShowSave());
    EXPECT_EQ(d.FileName, QStringLiteral("E:\\Sons\\Mer.WAV"));

    d.Flags = 0; // no question asked
    // The name already has an extension, so the default "wav" is not added to it.
    script().enregistrer(QStringLiteral("vent.mp3"));
    EXPECT_TRUE(d.ShowSave());
    EXPECT_EQ(d.FileName, QStringLiteral("E:\\Sons\\vent.mp3"));

    fichiers::SetAttr(QStringLiteral("E:\\Sons\\vent.mp3"), fichiers::vbReadOnly);
    // Called directly rather than through ShowSave, because a scripted choice that is refused
    // throws DialogueImprevu; here the refusal and its message can be looked at. The last argument
    // asks for the rules of saving, under which a read-only file is not accepted.
    const auto c =
        dialogues::choisirFichier(QStringLiteral("vent.mp3"), m.env.chemin("E:\\Sons"), true);
    EXPECT_EQ(c.genre, dialogues::ChoixFichier::Genre::Refus);
    EXPECT_TRUE(c.message.contains(QStringLiteral("lecture seule")));
}

// The other dialogs: what the script picks comes back; the rest stays as prepared.
TEST(DialogueCommun, CouleurPoliceEtImprimanteRendentLeChoix) {
    CommonDialog d;
    d.CancelError = true;
    d.Flags = cdlCCRGBInit;
    d.Color = QColor(255, 255, 192);
    script().couleur(QColor(0, 128, 128));
    EXPECT_TRUE(d.ShowColor());
    EXPECT_EQ(d.Color, QColor(0, 128, 128));
    // The journal's text describes the dialog before the choice, hence the prepared colour: 255,
    // 255, 192 is ffffc0.
    EXPECT_EQ(script().journal().back().texte, QStringLiteral("couleur=#ffffc0"));

    // The flags are replaced, not added to. cdlCFEffects is what allows the strike-through and the
    // colour in the scripted answer below; without it such an answer is an unexpected dialogue.
    d.Flags = cdlCFBoth + cdlCFEffects;
    d.FontName = QStringLiteral("Arial");
    d.FontSize = 10;
    d.FontItalic = true;
    // Italic and underline are left out of the answer on purpose: they must keep their prepared
    // values, so italic stays on and underline stays off.
    script().police({.nom = QStringLiteral("Courier"),
                     .taille = 14.0,
                     .gras = true,
                     .barre = true,
                     .couleur = QColor(Qt::red)});
    EXPECT_TRUE(d.ShowFont());
    EXPECT_EQ(d.FontName, QStringLiteral("Courier"));
    EXPECT_EQ(d.FontSize, 14.0);
    EXPECT_TRUE(d.FontBold);
    EXPECT_TRUE(d.FontItalic);
    EXPECT_FALSE(d.FontUnderline);
    EXPECT_TRUE(d.FontStrikethru);
    EXPECT_EQ(d.Color, QColor(Qt::red));
    // The colour dialog and the font dialog share the Color property, which is why the font starts
    // on 008080, the 0, 128, 128 picked in the first step.
    EXPECT_EQ(script().journal().back().texte,
              QStringLiteral("police=Arial\rtaille=10\rgras=0\ritalique=1\rsouligne=0\rbarre=0\r"
                             "couleur=#008080"));

    script().imprimante({.copies = 2, .orientation = cdlLandscape});
    EXPECT_TRUE(d.ShowPrinter());
    EXPECT_EQ(d.Copies, 2);
    EXPECT_EQ(d.Orientation, cdlLandscape);
    // Lists the dialogs shown so far, in order, so the journal must be empty when this test
    // starts.
    EXPECT_EQ(script().titres(), QStringList({"Couleur", "Police", "Imprimer"}));

    // The choice is kept as plain properties until appliquer() carries it to a real printer
    // object; both the copies and the orientation have to arrive there.
    QPrinter p(QPrinter::HighResolution);
    d.appliquer(p);
    EXPECT_EQ(p.copyCount(), 2);
    EXPECT_EQ(p.pageLayout().orientation(), QPageLayout::Landscape);
}

namespace {

// Waits until the folder shown by the view holds an entry with exactly this name, case included,
// and returns its index, or an invalid one once the time is up. The view must use the
// QFileSystemModel directly, since a proxy would make the cast null. The index is a plain
// QModelIndex: use it at once, before the model changes.
QModelIndex attendreEntree(QTreeView *vue, const QString &nom) {
    auto *modele = qobject_cast<QFileSystemModel *>(vue->model());
    QModelIndex trouve;
    // The model reads folders on a thread of its own: wait for it, up to 10 s on a busy machine.
    const bool vu = QTest::qWaitFor(
        [&] {
            // The rows are counted again at each attempt because they arrive in batches, and
            // qWaitFor runs the event loop between attempts so that they can.
            for (int i = 0; i < modele->rowCount(vue->rootIndex()); ++i) {
                const QModelIndex index = modele->index(i, 0, vue->rootIndex());
                if (modele->fileName(index) == nom)
                    trouve = index;
            }
            return trouve.isValid();
        },
        10000);
    return vu ? trouve : QModelIndex();
}

// Names the rows the filter leaves in the current folder, sorted so that the view's own order does
// not matter. It does not wait for the model: call attendreEntree() first for an entry that must
// be there.
QStringList noms(QTreeView *vue) {
    auto *modele = qobject_cast<QFileSystemModel *>(vue->model());
    QStringList r;
    for (int i = 0; i < modele->rowCount(vue->rootIndex()); ++i)
        r << modele->fileName(modele->index(i, 0, vue->rootIndex()));
    r.sort(Qt::CaseInsensitive);
    return r;
}

} // namespace

// The real file dialog, driven as a user drives it: the drives by their letters, a folder
// entered by a double click, a file of the filter picked, and names typed.
TEST(DialogueCommun, LeVraiDialogueMontreLesLecteursEtRendLeCheminDuSysteme) {
    Monde m;
    CommonDialog d;
    d.Filter = FiltreAudio;
    // FilterIndex counts from 1 while the list of types counts from 0: 1 here is the wav type, and
    // choosing entry 1 further down comes back as 2.
    d.FilterIndex = 1;
    d.InitDir = QStringLiteral("E:\\");
    auto boite = dialogues::construireFichier(d, false);
    // Shown without exec(), which would block: the test goes on to send the events itself and
    // reads result() afterwards.
    boite->show();
    auto *lieux = boite->findChild<QComboBox *>(QStringLiteral("lieux"));
    auto *dossier = boite->findChild<QLineEdit *>(QStringLiteral("dossier"));
    auto *vue = boite->findChild<QTreeView *>(QStringLiteral("fichiers"));
    auto *nom = boite->findChild<QLineEdit *>(QStringLiteral("nom"));
    auto *types = boite->findChild<QComboBox *>(QStringLiteral("types"));
    auto *ok = boite->findChild<QPushButton *>(QStringLiteral("ok"));
    ASSERT_TRUE(lieux && dossier && vue && nom && types && ok);
    QStringList places;
    for (int i = 0; i < lieux->count(); ++i)
        places << lieux->itemText(i);
    EXPECT_EQ(places, QStringList({"C:  Disque local", "E:  Disque local", "F:  CD/DVD",
                                   "G:  Disque amovible (pas de disque)", "Dossier personnel",
                                   "Ordinateur (tous les dossiers)"}));
    EXPECT_EQ(lieux->currentText(), QStringLiteral("E:  Disque local"));
    EXPECT_EQ(dossier->text(), QStringLiteral("E:\\"));

    const QModelIndex sons = attendreEntree(vue, QStringLiteral("Sons"));
    ASSERT_TRUE(sons.isValid());
    QTest::mouseClick(vue->viewport(), Qt::LeftButton, {}, vue->visualRect(sons).center());
    // Qt's item views accept a double click on the item last pressed, so the single click before
    // it is needed, just as a user's hand would produce it.
    QTest::mouseDClick(vue->viewport(), Qt::LeftButton, {}, vue->visualRect(sons).center());
    EXPECT_EQ(dossier->text(), QStringLiteral("E:\\Sons"));
    ASSERT_TRUE(attendreEntree(vue, QStringLiteral("Mer.WAV")).isValid());
    EXPECT_EQ(noms(vue), QStringList({"Mer.WAV"})); // the filter, without regard to case
    types->setCurrentIndex(1);
    ASSERT_TRUE(attendreEntree(vue, QStringLiteral("vent.mp3")).isValid());
    EXPECT_EQ(noms(vue), QStringList({"vent.mp3"}));

    // A name that is not there: the dialog says so and stays open.
    QTest::keyClicks(nom, QStringLiteral("absent.mp3"));
    // Queued before the click, because the box opens and must be answered while the click is being
    // handled.
    script().boite(QStringLiteral("Ouvrir"), QStringLiteral("Fichier introuvable."), vbOK);
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_TRUE(boite->isVisible());
    // A click in the list fills the name; Ouvrir closes with the system's path.
    const QModelIndex vent = attendreEntree(vue, QStringLiteral("vent.mp3"));
    QTest::mouseClick(vue->viewport(), Qt::LeftButton, {}, vue->visualRect(vent).center());
    // The name box still held "absent.mp3": the click must replace that text, not add to it.
    EXPECT_EQ(nom->text(), QStringLiteral("vent.mp3"));
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(boite->result(), QDialog::Accepted);
    // This test bypasses ShowOpen, so it has to copy the choice from the dialog back into the
    // control itself.
    boite->rendre(d);
    EXPECT_EQ(d.FileName, QStringLiteral("E:\\Sons\\vent.mp3"));
    EXPECT_EQ(d.FilterIndex, 2);
}

// Leaves the drives by typing a host path and checks that a drive without a disc changes nothing.
// The folder line is what shows where the dialog really is after each action.
TEST(DialogueCommun, LeVraiDialogueVaDansLesDossiersDeLHoteEtRefuseUnLecteurAbsent) {
    Monde m;
    CommonDialog d;
    d.InitDir = QStringLiteral("E:\\Outils");
    auto boite = dialogues::construireFichier(d, false);
    boite->show();
    auto *lieux = boite->findChild<QComboBox *>(QStringLiteral("lieux"));
    auto *dossier = boite->findChild<QLineEdit *>(QStringLiteral("dossier"));
    auto *nom = boite->findChild<QLineEdit *>(QStringLiteral("nom"));
    auto *parent = boite->findChild<QToolButton *>(QStringLiteral("parent"));
    QTest::mouseClick(parent, Qt::LeftButton);
    EXPECT_EQ(dossier->text(), QStringLiteral("E:\\"));

    // G: has no disc: a box, and the list stays where it was.
    script().boite(QStringLiteral("Ouvrir"), QStringLiteral("Le lecteur G: n'est pas prêt."), vbOK);
    lieux->setCurrentIndex(3);
    // QComboBox emits activated() for a user's choice but not for setCurrentIndex(), so the signal
    // is sent by hand. Entry 3 is G:, after C:, E: and F:.
    emit lieux->activated(3);
    EXPECT_EQ(dossier->text(), QStringLiteral("E:\\"));

    // A host folder typed in the name box is entered; a host file is chosen as it is.
    nom->setText(QStringLiteral("/usr/bin"));
    QTest::keyClick(nom, Qt::Key_Return);
    EXPECT_EQ(dossier->text(), QStringLiteral("/usr/bin"));
    // No drive covers /usr/bin, so the list of places has to move to the entry for the whole
    // machine.
    EXPECT_EQ(lieux->currentText(), QStringLiteral("Ordinateur (tous les dossiers)"));
    // keyClicks types into whatever the box holds: this works because entering the folder does not
    // leave "/usr/bin" there to be extended into "/usr/bintrue".
    QTest::keyClicks(nom, QStringLiteral("true"));
    QTest::keyClick(nom, Qt::Key_Return);
    EXPECT_EQ(boite->result(), QDialog::Accepted);
    boite->rendre(d);
    EXPECT_EQ(d.FileName, QStringLiteral("/usr/bin/true"));
}

// The real font dialog starts on the given font and colour (a family the machine lacks kept
// as it is) and gives back what the user changed through its controls.
TEST(DialogueCommun, LeVraiDialogueDesPolicesRendPoliceStylesEtCouleur) {
    CommonDialog d;
    d.Flags = cdlCFBoth + cdlCFEffects;
    d.FontName = QStringLiteral("Arial");
    d.FontSize = 10;
    d.FontBold = true;
    d.Color = QColor(128, 0, 0);
    auto boite = dialogues::construirePolice(d);
    boite->show();
    auto *nom = boite->findChild<QLineEdit *>(QStringLiteral("nom"));
    auto *styles = boite->findChild<QListWidget *>(QStringLiteral("styles"));
    auto *taille = boite->findChild<QLineEdit *>(QStringLiteral("taille"));
    auto *souligne = boite->findChild<QCheckBox *>(QStringLiteral("souligne"));
    auto *couleur = boite->findChild<QComboBox *>(QStringLiteral("couleur"));
    auto *ok = boite->findChild<QPushButton *>(QStringLiteral("ok"));
    ASSERT_TRUE(nom && styles && taille && souligne && couleur && ok);
    EXPECT_EQ(nom->text(), QStringLiteral("Arial"));
    EXPECT_EQ(styles->currentItem()->text(), QStringLiteral("Gras"));
    EXPECT_EQ(taille->text(), QStringLiteral("10"));
    EXPECT_EQ(couleur->currentText(), QStringLiteral("Bordeaux"));
    EXPECT_EQ(couleur->count(), 16);

    // Unchanged, OK gives back what it was given.
    CommonDialog meme = d;
    // Given to a copy, so that `d` keeps its starting values for the comparison and for the
    // changes that follow.
    boite->rendre(meme);
    EXPECT_EQ(meme.description(Affichage::Genre::Police), d.description(Affichage::Genre::Police));

    // The fourth style is the bold and italic one, as the two flags checked at the end show.
    QTest::mouseClick(styles->viewport(), Qt::LeftButton, {},
                      styles->visualItemRect(styles->item(3)).center());
    // Selecting everything first makes the typed text replace the old size; otherwise "0" would
    // turn 10 into 100, a valid size.
    taille->selectAll();
    QTest::keyClicks(taille, QStringLiteral("0"));
    script().boite(QStringLiteral("Police"), QStringLiteral("entre 1 et 1638"), vbOK);
    QTest::mouseClick(ok, Qt::LeftButton);
    // A size out of range brings up the box and leaves the dialog open, so the same dialog can go
    // on to a valid answer below.
    EXPECT_NE(boite->result(), QDialog::Accepted);
    taille->selectAll();
    // A comma is accepted as the decimal mark: "14,5" must come back as 14.5.
    QTest::keyClicks(taille, QStringLiteral("14,5"));
    // A check box reacts on its mark and label, not across its full width, so the click aims near
    // the left edge rather than at the centre.
    QTest::mouseClick(souligne, Qt::LeftButton, {}, QPoint(6, souligne->height() / 2));
    couleur->setCurrentIndex(couleur->findText(QStringLiteral("Bleu")));
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(boite->result(), QDialog::Accepted);
    boite->rendre(d);
    EXPECT_EQ(d.FontName, QStringLiteral("Arial"));
    EXPECT_EQ(d.FontSize, 14.5);
    EXPECT_TRUE(d.FontBold);
    EXPECT_TRUE(d.FontItalic);
    EXPECT_TRUE(d.FontUnderline);
    EXPECT_FALSE(d.FontStrikethru);
    EXPECT_EQ(d.Color, QColor(0, 0, 255));

    // A colour outside the list is offered as it is; without effects there is no colour.
    d.Color = QColor(1, 2, 3);
    // A new dialog is built for each variant, because the colour and the flags are taken into
    // account when it is constructed.
    auto autre = dialogues::construirePolice(d);
    EXPECT_EQ(autre->findChild<QComboBox *>(QStringLiteral("couleur"))->currentText(),
              QStringLiteral("Personnalisée"));
    // The flags lose cdlCFEffects while Color keeps its value: the flags alone decide that the
    // colour list and the underline box are not created.
    d.Flags = cdlCFBoth;
    auto sansEffets = dialogues::construirePolice(d);
    EXPECT_EQ(sansEffets->findChild<QComboBox *>(QStringLiteral("couleur")), nullptr);
    EXPECT_EQ(sansEffets->findChild<QCheckBox *>(QStringLiteral("souligne")), nullptr);
}
