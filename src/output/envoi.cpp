// The photo e-mail window: controls, load, the history database, its grid and the recipients,
// sending, leaving.
#include "output/envoi.h"

#include "comments/cadreaudio.h"
#include "platform/base/erreurs.h"
#include "platform/base/metriques.h"
#include "platform/base/vb.h"
#include "platform/courrier/courrier.h"
#include "platform/dao/dao_jet.h"
#include "platform/dialogues/ajustement.h"
#include "platform/dialogues/dialogues.h"
#include "platform/dialogues/terminer.h"
#include "platform/fichiers/fichiers.h"
#include "platform/grille/grille.h"
#include "platform/son/son_barre.h"
#include "platform/son/son_mp3.h"
#include "platform/texte/textriche.h"
#include "shared/albumcourant.h"
#include "shared/configprog.h"
#include "shared/dossierprog.h"
#include "shared/ecran.h"
#include "shared/formes.h"
#include "shared/liaisons.h"
#include "shared/paramedition.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLoggingCategory>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

#include <cmath>

namespace album::output {

namespace {

Q_LOGGING_CATEGORY(lc, ALBUM_CATEGORY)

const QString CRLF = QStringLiteral("\r\n");

// The program folder: the one recorded in `albumcourant`, or repapp() while that is empty. The
// history, the staging folder and the mail settings are all found from it.
QString prog() {
    return albumcourant.repapp.isEmpty() ? repapp() : albumcourant.repapp;
}

// Reads one field as text for the `lignes` callbacks of the profiles; a null field becomes an
// empty string.
QString texte(const std::function<QVariant(const QString &)> &champ, const char *nom) {
    const QVariant v = champ(QString::fromLatin1(nom));
    return v.isNull() ? QString() : v.toString();
}

// The default profile, and the base the two others copy and then alter: a field changed here also
// changes in them unless they set it themselves.
ProfilEnvoi profilPhoto() {
    ProfilEnvoi p;
    p.nomliste = QStringLiteral("L_evenement");
    p.legendeliste = QStringLiteral("Evènement");
    p.champ = QStringLiteral("evenement");
    p.ordreliste = QStringLiteral("[annee] DESC,[fichier]");
    p.ordreapercu = QStringLiteral("[annee],[lieu],[evenement],[type]");
    p.motnote = QStringLiteral("PHOTO:");
    p.aide = QStringLiteral("Sélectionner un évènement puis une photo.");
    p.legendetexte = QStringLiteral("Commentaire texte ");
    p.colonnes = {QStringLiteral("Date"), QStringLiteral("Destinataire"), QStringLiteral("Photo"),
                  QStringLiteral("Texte"), QStringLiteral("Audio")};
    // One width per heading of `colonnes`, matched by index in grillehisto, so the two lists must
    // keep the same length.
    p.largeurs = {990, 2100, 1545, 510, 510};
    // `champ` is a function that returns a field's value by name, so the profile does not depend
    // on where the record comes from.
    p.lignes = [](const auto &champ) {
        return QStringList{texte(champ, "evenement"), texte(champ, "annee"), texte(champ, "lieu"),
                           texte(champ, "personnages")};
    };
    return p;
}

// Starts from the photo profile and keeps its `ordreliste`. Its history has no audio column.
ProfilEnvoi profilCarte() {
    ProfilEnvoi p = profilPhoto();
    p.nomliste = QStringLiteral("L_pays");
    p.legendeliste = QStringLiteral("Pays");
    p.champ = QStringLiteral("pays");
    p.ordreapercu = QStringLiteral("[annee]");
    p.motnote = QStringLiteral("CARTE POSTALE:");
    p.aide = QStringLiteral("Sélectionner un pays puis une photo.");
    p.legendetexte = QStringLiteral("Commentaire ");
    // The last heading, "Audio", goes, and four widths replace five. They still add up to 5655
    // twips, so the grid stays as wide as with the photo profile.
    p.colonnes.removeLast();
    p.largeurs = {990, 2355, 1800, 510};
    p.lignes = [](const auto &champ) {
        // A card flagged `inconnu` shows a fixed text instead of whatever its year field holds.
        const bool inconnu = champ(QStringLiteral("inconnu")).toBool();
        return QStringList{texte(champ, "pays"),
                           inconnu ? QStringLiteral("année inconnue") : texte(champ, "annee"),
                           texte(champ, "lieu"), texte(champ, "detail")};
    };
    return p;
}

// Chooses photos by their folder, `repertoire`. Both sort orders are emptied and `lignes` returns
// nothing, so no descriptive fields of the photo are read through this profile.
ProfilEnvoi profilMariage() {
    ProfilEnvoi p = profilPhoto();
    p.nomliste = QStringLiteral("L_classeur");
    p.legendeliste = QStringLiteral("Classeur");
    p.champ = QStringLiteral("repertoire");
    p.ordreliste.clear();
    p.ordreapercu.clear();
    p.motnote = QStringLiteral("PHOTO MARIAGE:");
    p.aide = QStringLiteral("Sélectionner un classeur puis une photo.");
    p.lignes = [](const auto &) { return QStringList(); };
    return p;
}

// Geometry of the window, twips.
constexpr int LargeurFenetre = 15120;
constexpr int HauteurFenetre = 9300;
// The right column is 6600 twips wide: 8400 + 6600 = 15000, which leaves 120 twips of margin in a
// window of 15120.
constexpr int Droite = 8400; // left of the right column

} // namespace

const ProfilEnvoi &profilenvoi() {
    // The three profiles are built once, at the first call, and live as long as the program, so
    // the reference returned stays valid. The edition is tested at each call.
    static const ProfilEnvoi photo = profilPhoto(), carte = profilCarte(),
                             mariage = profilMariage();
    switch (paramedition().edition) {
    case Edition::CartesPostales:
        return carte;
    case Edition::Mariage:
        return mariage;
    default:
        return photo;
    }
}

// The column list in Jet's dialect; createnvoi has it translated before creating the base. The
// audio column exists only in editions with audio comments, which is why B_envoi_Click looks for
// it before writing.
QString tableenvoi() {
    QString s = QStringLiteral("create TABLE envoi ([destinataire] TEXT (50),[adresse] TEXT (50),"
                               "[photo] TEXT (20),[date] DATETIME ,[texte] LOGICAL");
    if (paramedition().commentairesaudio)
        s += QStringLiteral(",[audio] LOGICAL");
    return s + QLatin1Char(')');
}

QString dossierhisto() {
    return fichiers::joindre(prog(), paramedition().repenvoi);
}
QString basehisto() {
    return fichiers::joindre(dossierhisto(), paramedition().baseenvoi);
}
// The staging folder, where the photo to send gets its final name. It is separate from the history
// folder, whose name depends on the edition.
QString dossierenvoi() {
    return fichiers::joindre(prog(), QStringLiteral("envoi"));
}
// The working JPEG, with one fixed name whatever the photo; B_envoi_Click copies it into the
// staging folder under the name of the chosen photo.
QString fichiertravail() {
    return fichiers::joindre(prog(), QStringLiteral("tailcomp.jpg"));
}

// Finds the smallest factor from 2 to 255 whose file size is not larger than `reference`, assuming
// that sizes do not grow as the factor rises. `tailles` measures up to `parallele` factors per
// round, so a good estimate can settle it in one: with an estimate of 120, four probes and an
// answer of 119, the round tests 118 to 121, finds 118 too large and 119 small enough, and stops.
int recherchecompression(const Tailles &tailles, qint64 reference, int estimation, int parallele) {
    constexpr int Min = 2, Max = 255;
    parallele = std::max(1, parallele);
    // bas: the largest factor known larger than the reference (1: none yet); haut: the
    // smallest known not larger (256: none yet). The answer is haut once they touch.
    int bas = Min - 1, haut = Max + 1;
    // An estimate outside 2 to 255 gets no first round of its own; one below 2 also rules out the
    // doubling steps, which leaves plain division of the interval.
    bool premier = estimation >= Min && estimation <= Max;
    int saut = 1; // the galloping step, doubled at each probe
    while (haut - bas > 1) {
        QList<int> sondes;
        // Keeps a round useful: a factor already decided, a duplicate or one beyond the capacity
        // of the round is dropped.
        const auto ajouter = [&](int f) {
            if (f > bas && f < haut && !sondes.contains(f) && sondes.size() < parallele)
                sondes << f;
        };
        // Few enough candidates are left to measure them all, so this round is the last.
        if (haut - bas - 1 <= parallele) {
            for (int f = bas + 1; f < haut; ++f)
                ajouter(f);
        } else if (premier) {
            // The estimate leans high (the sample's share of the headers is counted again).
            for (int f : {estimation, estimation - 1, estimation - 2, estimation + 1})
                ajouter(f);
        } else if (estimation >= Min && (bas < Min || haut > Max)) {
            // Away from the estimate, by doubling steps, until the answer is bracketed.
            for (int i = 0; i < parallele; ++i, saut *= 2)
                ajouter(bas < Min ? std::max(haut - saut, Min) : std::min(bas + saut, Max));
        } else {
            // Cuts the interval into `parallele` + 1 nearly equal parts. With one probe this is a
            // bisection: from 1 and 256 the first factor is 1 + 255 / 2 = 128. The 64-bit product
            // leaves no room for overflow.
            for (int i = 1; i <= parallele; ++i)
                ajouter(bas + int((qint64(haut - bas) * i) / (parallele + 1)));
        }
        premier = false;
        // A round without a probe would repeat for ever. The midpoint lies strictly between the
        // bounds, because the loop runs only while they are more than 1 apart.
        if (sondes.isEmpty())
            ajouter(bas + (haut - bas) / 2);
        // The sizes come back in the order of the factors given, so the sort must come before the
        // call: `t[i]` belongs to `sondes[i]`.
        std::sort(sondes.begin(), sondes.end());
        const QList<qint64> t = tailles(sondes);
        for (int i = 0; i < sondes.size(); ++i) {
            // Each bound only tightens. The doubling steps rely on this: with two probes and an
            // estimate of 120, if 119 is already small enough the next round tries 118 and 117,
            // then 113 and 109, until a factor proves too large.
            if (t.value(i) <= reference)
                haut = std::min(haut, sondes[i]);
            else
                bas = std::max(bas, sondes[i]);
        }
    }
    // When even 255 gives a larger file, `haut` is still 256; 255 is then returned although it
    // does not meet the reference.
    return std::min(haut, Max);
}

// The form for a function that measures one factor at a time. An estimate of 0 and one probe per
// round make it a bisection of the 254 factors, at most 8 measures.
int recherchecompression(const std::function<qint64(int)> &taille, qint64 reference) {
    return recherchecompression(
        [&taille](const QList<int> &facteurs) {
            QList<qint64> t;
            for (int f : facteurs)
                t << taille(f);
            return t;
        },
        reference, 0, 1);
}

// Takes hundredths and drops useless zeros: 180 gives "1.80" then "1.8", and 100 gives "1.00",
// "1." then "1". Two decimals are always present at first, so the loop stops at the point and
// never eats a zero of the whole part. The point becomes the local decimal symbol last, because
// the tests look for a point.
QString legendegamma(int valeur) {
    QString s = QString::number(valeur / 100.0, 'f', 2);
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    s.replace(QLatin1Char('.'), metriques::symboleDecimal());
    return QStringLiteral("Gamma=") + s;
}

QString formattaille(double valeur) {
    return vb::Format(valeur, QStringLiteral("### ### ### ### "));
}

// --- Controls ------------------------------------------------------------------------------

Envoi::Envoi(QWidget *parent) : Fenetre(QStringLiteral("ENVOI"), parent) {
    QFont police(QStringLiteral("Arial"));
    police.setPixelSize(11);
    setFont(police);
    setStyleSheet(QStringLiteral(
        "QGroupBox { border: 1px solid #a0a0a0; border-radius: 2px; margin-top: 6px; }"
        "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; "
        "left: 6px; padding: 0 2px; }"
        "QGroupBox, QGroupBox QCheckBox, QGroupBox QLabel, QGroupBox QPushButton, QGroupBox "
        "QComboBox, QGroupBox QLineEdit { font-family: Arial; font-size: 11px; }"));
    // The controls must all exist before they are connected; it also means that the starting
    // values set while building trigger no handler.
    construire();
    connecter();
}

Envoi::~Envoi() = default;

void Envoi::construire() {
    setCaption(QStringLiteral("ENVOI PHOTOS"));
    resize(pixels(LargeurFenetre), pixels(HauteurFenetre));
    construirePhoto();
    construirePj();
    construireEnvoi();
}

void Envoi::construirePhoto() {
    const ProfilEnvoi &p = profilenvoi();
    const auto etiquette = [this](const QString &nom, const QString &texte, int l, int t, int w,
                                  int h) {
        auto *e = creer<QLabel>(nom, l, t, w, h);
        e->setText(texte);
        return e;
    };
    E_evenement = etiquette(QStringLiteral("E_evenement"), p.legendeliste, 120, 0, 2460, 225);
    L_evenement = creer<QListWidget>(p.nomliste, 120, 240, 2460, 2760);
    etiqueter(L_evenement, E_evenement);
    E_fichier = etiquette(QStringLiteral("E_fichier"), QStringLiteral("Photo"), 2700, 0, 1200, 225);
    // This list and `L_initial` below are created tiny and hidden: they serve the code and are not
    // shown to the user.
    L_fichint = creer<QListWidget>(QStringLiteral("L_fichint"), 0, 0, 15, 15);
    L_fichint->hide();
    L_fichier = creer<QListWidget>(QStringLiteral("L_fichier"), 2700, 240, 1200, 2760);
    etiqueter(L_fichier, E_fichier);
    L_fichier->setSelectionMode(QAbstractItemView::SingleSelection);
    // The list has no scroll bars of its own; A_fich, laid over its right-hand 240 twips (3660 to
    // 3900), takes their place.
    L_fichier->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    L_fichier->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    L_fichier->setUniformItemSizes(true);
    // With tracking on, the mouse is reported even with no button down. It is needed on the
    // viewport too, since that is the widget the pointer is over and the one the event filter
    // watches.
    L_fichier->setMouseTracking(true);
    L_fichier->viewport()->setMouseTracking(true);
    L_fichier->viewport()->installEventFilter(this);
    const auto barre = [this](const QString &nom, Qt::Orientation o, int min, int max, int petit,
                              int grand, int valeur) {
        auto *b = new QScrollBar(o, this);
        nommer(b, nom);
        // The range goes first, because a scroll bar clamps a value to the range it has at that
        // moment.
        b->setRange(min, max);
        b->setSingleStep(petit);
        b->setPageStep(grand);
        b->setValue(valeur);
        // The value changes when the box is let go, not while it is dragged.
        b->setTracking(false);
        return b;
    };
    A_fich = barre(QStringLiteral("A_fich"), Qt::Vertical, 0, 0, 1, 14, 0);
    etiqueter(A_fich, E_fichier);
    placer(A_fich, 3660, 240, 240, 2760);
    L_miniat = creer<ImageControl>(QStringLiteral("L_miniat"), 2700, 3000, 1200, 1095);
    L_miniat->imgmodeaff(1);
    L_miniat->setDecodageReduit(true);
    L_miniat->hide();
    L_photo = creer<ImageControl>(QStringLiteral("L_photo"), 3900, 240, 4320, 3840);
    L_photo->imgmodeaff(1);
    L_photo->hide();
    L_initial = creer<ImageControl>(QStringLiteral("L_initial"), 0, 0, 15, 15);
    L_initial->hide();

    F_redim = new QGroupBox(this);
    nommer(F_redim, QStringLiteral("F_redim"));
    placer(F_redim, 3900, 4140, 4320, 1380);
    const auto dans = [this](QWidget *cadre, const QString &nom, const QString &texte, int l, int t,
                             int w, int h) {
        auto *e = new QLabel(texte, cadre);
        nommer(e, nom);
        placer(e, l, t, w, h);
        return e;
    };
    E_compress = dans(F_redim, QStringLiteral("E_compress"), QStringLiteral("Compresser"), 120, 150,
                      4080, 225);
    // The range is the one recherchecompression searches, 2 to 255, so its result is always a
    // position of this bar.
    A_compress = barre(QStringLiteral("A_compress"), Qt::Horizontal, 2, 255, 1, 10, 2);
    A_compress->setParent(F_redim);
    // Placed only after the change of parent, as the coordinates are relative to the group box;
    // A_resize follows the same order.
    placer(A_compress, 120, 390, 4080, 240);
    etiqueter(A_compress, E_compress);
    E_resize = dans(F_redim, QStringLiteral("E_resize"), QStringLiteral("Redimensionner"), 120, 720,
                    4080, 225);
    A_resize = barre(QStringLiteral("A_resize"), Qt::Horizontal, 10, 100, 1, 10, 100);
    A_resize->setParent(F_redim);
    placer(A_resize, 120, 960, 4080, 240);
    etiqueter(A_resize, E_resize);
    F_redim->hide();

    E_gamma = etiquette(QStringLiteral("E_gamma"), QStringLiteral("Gamma"), 3900, 5640, 4320, 225);
    // In hundredths: 10 to 300 stands for a gamma of 0.1 to 3. The 180 set here lasts until
    // Form_Load puts in the configured value.
    A_gamma = barre(QStringLiteral("A_gamma"), Qt::Horizontal, 10, 300, 1, 10, 180);
    placer(A_gamma, 3900, 5880, 4320, 240);
    etiqueter(A_gamma, E_gamma);

    E_message =
        etiquette(QStringLiteral("E_message"), QStringLiteral("Message"), Droite, 3000, 3000, 225);
    T_photo = creer<TexteRiche>(QStringLiteral("T_photo"), Droite, 3240, 3300, 2520);
    etiqueter(T_photo, E_message);
    // The note goes into the mail, so it is protected in several ways: locked, closed to drops,
    // and filtered both on the widget, which gets the keys, and on its viewport, which gets the
    // mouse. Any change that still gets in is undone by the handler set in connecter.
    T_photo->setLocked(true);
    T_photo->setAcceptDrops(false);
    T_photo->installEventFilter(this);
    T_photo->viewport()->installEventFilter(this);

    E_aide = etiquette(QStringLiteral("E_aide"), QString(), 120, 4260, 3660, 2400);
    E_aide->setWordWrap(true);
    E_aide->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

// Builds the attachments box. The text and audio boxes start hidden, and B_envoi_Click counts a
// tick only on a visible box.
void Envoi::construirePj() {
    F_pjoint = new QGroupBox(QStringLiteral("Pièces jointes"), this);
    nommer(F_pjoint, QStringLiteral("F_pjoint"));
    placer(F_pjoint, Droite, 120, 6600, 2820);
    const auto caseacocher = [this](const QString &nom, const QString &texte, int t) {
        auto *c = new QCheckBox(texte, F_pjoint);
        nommer(c, nom);
        placer(c, 120, t, 4800, 285);
        return c;
    };
    C_photo = caseacocher(QStringLiteral("C_photo"), QStringLiteral("Photo:"), 240);
    // The photo is attached to every mail, so its box cannot be changed by the user.
    C_photo->setEnabled(false);
    C_texte = caseacocher(QStringLiteral("C_texte"), QStringLiteral("Texte:"), 555);
    C_texte->hide();
    C_audio = caseacocher(QStringLiteral("C_audio"), QStringLiteral("Audio:"), 870);
    C_audio->hide();
    T_comment = new TexteRiche(F_pjoint);
    nommer(T_comment, QStringLiteral("T_comment"));
    etiqueter(T_comment, QStringLiteral("Commentaire texte"));
    placer(T_comment, 120, 1230, 6360, 1470);
    T_comment->setLocked(true);
    T_comment->hide();
    P_Mp3 = new son::Mp3P(this);
    // In an edition without audio comments `M_audio`, `F_MP3` and the three MP3 buttons are not
    // created here; code that uses them must allow for that, as connecter does. `P_Mp3` is made
    // above in every edition.
    if (!paramedition().commentairesaudio)
        return;
    M_audio = new son::MMControl(F_pjoint);
    nommer(M_audio, QStringLiteral("M_audio"));
    placer(M_audio, 5040, 810, 1440, 375);
    M_audio->boutonRecord()->hide();
    M_audio->hide();
    const comments::BoutonsMp3 b = comments::creerF_MP3(F_pjoint);
    F_MP3 = b.F_MP3;
    B_playmp3 = b.B_playmp3;
    B_pausemp3 = b.B_pausemp3;
    B_stopmp3 = b.B_stopmp3;
    // The MP3 buttons lie over nearly the same spot as `M_audio`; both start hidden and would
    // cover each other if shown together.
    placer(F_MP3, 5040, 780, 1170, 450);
    F_MP3->hide();
}

void Envoi::construireEnvoi() {
    F_envoi = new QGroupBox(QStringLiteral("Boite d'envoi"), this);
    nommer(F_envoi, QStringLiteral("F_envoi"));
    // 3420 + 3180 = 6600, so the right edge lines up with the attachments box above and the
    // history grid below.
    placer(F_envoi, Droite + 3420, 3000, 3180, 2760);
    const auto dans = [this](const QString &nom, const QString &texte, int t) {
        auto *e = new QLabel(texte, F_envoi);
        nommer(e, nom);
        placer(e, 120, t, 2940, 225);
        return e;
    };
    E_dest = dans(QStringLiteral("E_dest"), QStringLiteral("Destinataire"), 270);
    L_dest = new QComboBox(F_envoi);
    nommer(L_dest, QStringLiteral("L_dest"));
    placer(L_dest, 120, 510, 2940, 330);
    L_dest->setEditable(true);
    // A new recipient may be typed but is not added to the list by the combo box; the list is
    // filled from the history alone, by listedest, once a mail has been recorded.
    L_dest->setInsertPolicy(QComboBox::NoInsert);
    // The limit of 50 characters, here and on the address, matches the TEXT (50) fields of
    // tableenvoi.
    L_dest->lineEdit()->setMaxLength(50);
    etiqueter(L_dest, E_dest);
    E_mail = dans(QStringLiteral("E_mail"), QStringLiteral("Adresse Email"), 960);
    T_mail = new QLineEdit(F_envoi);
    nommer(T_mail, QStringLiteral("T_mail"));
    placer(T_mail, 120, 1200, 2940, 330);
    T_mail->setMaxLength(50);
    etiqueter(T_mail, E_mail);
    B_envoi = new QPushButton(QStringLiteral("ENVOYER"), F_envoi);
    nommer(B_envoi, QStringLiteral("B_envoi"));
    placer(B_envoi, 720, 1860, 1740, 495);
    // Nothing can be sent while the box is disabled. B_envoi_Click disables it again after each
    // mail that has left.
    F_envoi->setEnabled(false);

    E_histo = creer<QLabel>(QStringLiteral("E_histo"), Droite, 5880, 6600, 225);
    E_histo->setText(QStringLiteral("Historique des envois"));
    G_envoi = creer<Grille>(QStringLiteral("G_envoi"), Droite, 6120, 6600, 2520);
    etiqueter(G_envoi, E_histo);

    B_doc = creer<QPushButton>(QStringLiteral("B_doc"), 120, 8160, 1215, 495);
    B_doc->setText(QStringLiteral("DOC"));
    B_finenvoi = creer<QPushButton>(QStringLiteral("B_finenvoi"), 1440, 8160, 1215, 495);
    B_finenvoi->setText(QStringLiteral("QUITTER"));
}

void Envoi::connecter() {
    // Wraps each action in fin::garde before connecting it. Signals whose value is needed are
    // connected by hand below and go through fin::executer instead.
    const auto relier = [this](auto *emetteur, auto signal, auto action) {
        connect(emetteur, signal, this, fin::garde(action));
    };
    // The user's choice, by the mouse or the keyboard; the first row the list makes current
    // when it gets the focus is no choice (it is not selected).
    relier(L_evenement, &QListWidget::itemSelectionChanged, [this] { L_evenement_Click(); });
    relier(A_fich, &QScrollBar::valueChanged, [this] { A_fich_Change(); });
    relier(A_compress, &QScrollBar::valueChanged, [this] { A_compress_Change(); });
    relier(A_resize, &QScrollBar::valueChanged, [this] { A_resize_Change(); });
    // The bars do not track, so value() stays at the old position during a drag; the handler must
    // use the position carried by the signal.
    connect(A_resize, &QScrollBar::sliderMoved, this,
            [this](int v) { fin::executer([this, v] { A_resize_Scroll(v); }); });
    connect(A_gamma, &QScrollBar::valueChanged, this,
            [this](int v) { fin::executer([this, v] { A_gamma_Change(v); }); });
    // The same handler serves the drag and the final value, so the gamma follows the box while it
    // moves.
    connect(A_gamma, &QScrollBar::sliderMoved, this,
            [this](int v) { fin::executer([this, v] { A_gamma_Change(v); }); });
    // `activated` comes only from a choice by the user. Clearing and refilling the list in
    // listedest therefore starts no query.
    relier(L_dest, &QComboBox::activated, [this] { L_dest_Click(); });
    relier(B_envoi, &QPushButton::clicked, [this] { B_envoi_Click(); });
    relier(B_doc, &QPushButton::clicked, [this] { B_doc_Click(); });
    relier(B_finenvoi, &QPushButton::clicked, [this] { B_finenvoi_Click(); });
    relier(C_texte, &QCheckBox::toggled, [this] { C_texte_Click(); });
    relier(C_audio, &QCheckBox::toggled, [this] { C_audio_Click(); });
    // The note is the window's: whatever the user managed to change in it is put back.
    connect(
        T_photo, &QTextEdit::textChanged, this,
        [this] {
            // The comparison ends the exchange: restoring the note changes the text and brings
            // this handler back, and the second time the texts are equal. The queued connection
            // lets the edit in progress finish before the text is replaced.
            if (T_photo->Text() != notefixe)
                restaurernote();
        },
        Qt::QueuedConnection);
    // Without audio controls there is nothing more to connect, and the pointers used below are
    // null.
    if (!M_audio)
        return;
    relier(M_audio, &son::MMControl::PlayClick, [this] { M_audio_PlayClick(); });
    relier(M_audio, &son::MMControl::PauseClick, [this] { M_audio_PauseClick(); });
    relier(M_audio, &son::MMControl::StopClick, [this] { M_audio_StopClick(); });
    relier(B_playmp3, &QToolButton::clicked, [this] { B_playmp3_Click(); });
    relier(B_pausemp3, &QToolButton::clicked, [this] { B_pausemp3_Click(); });
    relier(B_stopmp3, &QToolButton::clicked, [this] { B_stopmp3_Click(); });
}

// --- Load and leaving ----------------------------------------------------------------------

void Envoi::Form_Load() {
    Move((ecran.largtwips - Width()) / 2, (ecran.hauttwips - Height()) / 2);
    // The history base must exist before listedest and grillehisto query it further down.
    createnvoi();
    A_gamma->setValue(configprog.gamma);
    // setValue sends no signal when the value is unchanged, which happens when the configured
    // gamma is 180, so the handler is called directly to be sure it runs.
    A_gamma_Change(A_gamma->value());
    D_envoi.DatabaseName = basehisto();
    D_photo.DatabaseName = albumcourant.albumstock
                               ? albumcourant.unitestock + QLatin1Char('\\') +
                                     albumcourant.nomalbum + QStringLiteral("\\donnees\\") +
                                     albumcourant.nombd
                               : albumcourant.chembd;
    // The PHOTO window is hidden while this one is open; Form_Unload shows it again under the same
    // condition.
    if (albumcourant.visuactive && formes::chargee(QStringLiteral("PHOTO")))
        formes::forme(QStringLiteral("PHOTO"))->Hide();
    const ProfilEnvoi &p = profilenvoi();
    L_evenement->hide();
    {
        // Clearing and filling the list must not pass for a choice by the user, so its signals are
        // blocked until the end of this block.
        const QSignalBlocker bloque(L_evenement);
        L_evenement->clear();
        try {
            // Jet gives a DISTINCT sorted: the album's own comparison does the same here.
            D_photo.RecordSource =
                QStringLiteral("SELECT DISTINCT[%1] FROM photos ORDER BY [%1]").arg(p.champ);
            D_photo.Refresh();
            dao::Recordset &rs = D_photo.Recordset();
            for (; !rs.Eof(); rs.MoveNext()) {
                // Photos with no value in the field add no entry to the list, so they cannot be
                // reached from it.
                const QVariant v = rs.Fields(p.champ);
                if (!v.isNull())
                    L_evenement->addItem(v.toString());
            }
        } catch (const Erreur &e) {
            qCWarning(lc) << "base de l'album illisible" << D_photo.DatabaseName << e.description();
            // The user is told, but the window still opens, with an empty or partial list, and the
            // history remains available.
            MsgBox(QStringLiteral("La base de l'album ne peut pas être lue:") + QLatin1Char('\r') +
                       e.description(),
                   vbExclamation, QStringLiteral("BASE DE DONNEES"));
        }
    }
    L_evenement->show();
    listedest();
    E_aide->setText(dialogues::lignes(QStringList{
        p.aide, QStringLiteral("-Redimensionner la photo si le fichier joint est trop volumineux."),
        QStringLiteral("-Si un commentaire Texte ou/et Audio existe:le joindre en "
                       "cochant la case correspondante."),
        QStringLiteral("-Sélectionner le destinataire,ou créer un destinataire.Bouton "
                       "ENVOYER."),
        QStringLiteral("L'envoi sera effectué par la messagerie en cours.Ne pas fermer "
                       "la connexion avant l'envoi des pièces jointes.")}
                                          .join(QLatin1Char('\r'))));
    grillehisto();
}

// The close box does what QUITTER does.
void Envoi::Form_Unload(int &) {
    // Playback is stopped first, then both databases are closed, before the PHOTO window comes
    // back.
    arretaudio();
    D_photo.Close();
    D_envoi.Close();
    if (albumcourant.visuactive && formes::chargee(QStringLiteral("PHOTO")))
        formes::forme(QStringLiteral("PHOTO"))->Show();
}

void Envoi::B_finenvoi_Click() {
    Unload();
}

void Envoi::B_doc_Click() {
    // The help topic is set before the DOC window is shown, so that it is in place when the window
    // opens.
    liaisons.rubrique = QStringLiteral("envoi");
    formes::forme(QStringLiteral("DOC"))->Show();
}

// --- The history -----------------------------------------------------------------------------

// The folder, the database and the table are made whenever the database file is missing (also
// when the folder exists); the staging folder too. Failures leave the window going: the
// history then stays empty and the send tells what it could not write.
void Envoi::createnvoi() {
    // Each folder has its own try, so failing to create one does not prevent the other.
    for (const QString &dossier : {dossierhisto(), dossierenvoi()}) {
        try {
            if (!fichiers::existeDossier(dossier))
                fichiers::MkDir(dossier);
        } catch (const Erreur &e) {
            qCWarning(lc) << "dossier non créé" << dossier << e.description();
        }
    }
    // An existing base is left exactly as it is, with whatever columns it has; B_envoi_Click
    // adapts to them.
    if (fichiers::existeFichier(basehisto()))
        return;
    try {
        dao::creerBase(basehisto(), dao::jet::traduire(tableenvoi()) + QLatin1Char(';'));
    } catch (const Erreur &e) {
        qCWarning(lc) << "historique non créé" << basehisto() << e.description();
    }
}

// Refills the grid from the history, at load and after each attempt to record a mail. Rows are
// overwritten from row 1 and added as needed, never removed. If the base cannot be read, the
// headings are still there and the failure only goes to the log.
void Envoi::grillehisto() {
    const ProfilEnvoi &p = profilenvoi();
    const int n = int(p.colonnes.size());
    // The layout is set once, or again if the number of columns differs: one heading row and one
    // row below it, even when the history is empty.
    if (G_envoi->Cols() != n) {
        G_envoi->setCols(n);
        G_envoi->setFixedCols(0);
        G_envoi->setRows(2);
        G_envoi->setFixedRows(1);
    }
    for (int c = 0; c < n; ++c) {
        G_envoi->setColWidth(c, p.largeurs[c]);
        G_envoi->setTextMatrix(0, c, p.colonnes[c]);
        G_envoi->setFixedAlignment(c, Grille::flexAlignCenterBottom);
        // The first three columns hold text and are aligned left; those after them hold only an X
        // and are centred.
        G_envoi->setColAlignment(c,
                                 c < 3 ? Grille::flexAlignLeftTop : Grille::flexAlignCenterBottom);
    }
    entetesAjustees(G_envoi);
    try {
        // Newest day first; the rows of one day in the order they were written.
        D_envoi.RecordSource =
            QStringLiteral("SELECT * FROM [envoi] ORDER BY [date] DESC, _rowid_");
        D_envoi.Refresh();
        dao::Recordset &rs = D_envoi.Recordset();
        for (int i = 1; !rs.Eof(); rs.MoveNext(), ++i) {
            // Record i goes in row i, under the heading, so the grid needs i + 1 rows: the second
            // record makes it grow from 2 to 3.
            if (G_envoi->Rows() < i + 1)
                G_envoi->setRows(i + 1);
            const QDate jour = rs.Fields(QStringLiteral("date")).toDate();
            const auto marque = [&rs](const QString &champ) {
                return rs.Fields(champ).toBool() ? QStringLiteral("X") : QString();
            };
            // Five cells are always prepared, but the loop writes only the first n. With four
            // columns the audio field is not even read, and the empty fifth cell goes unused.
            const QStringList cellules{
                jour.isValid() ? vb::Format(jour, QStringLiteral("dd/mm/yyyy")) : QString(),
                rs.Fields(QStringLiteral("destinataire")).toString(),
                rs.Fields(QStringLiteral("photo")).toString(), marque(QStringLiteral("texte")),
                n > 4 ? marque(QStringLiteral("audio")) : QString()};
            for (int c = 0; c < n; ++c)
                G_envoi->setTextMatrix(i, c, cellules[c]);
        }
    } catch (const Erreur &e) {
        qCWarning(lc) << "historique illisible" << D_envoi.DatabaseName << e.description();
    }
}

// Fills the recipients from the history, one entry for each distinct pair of address and name, in
// the order of the addresses, and leaves both entry boxes empty.
void Envoi::listedest() {
    L_dest->clear();
    try {
        D_envoi.RecordSource = QStringLiteral(
            "SELECT DISTINCT[adresse],[destinataire] FROM envoi ORDER BY [adresse],[destinataire]");
        D_envoi.Refresh();
        for (dao::Recordset &rs = D_envoi.Recordset(); !rs.Eof(); rs.MoveNext())
            L_dest->addItem(rs.Fields(QStringLiteral("destinataire")).toString());
    } catch (const Erreur &e) {
        qCWarning(lc) << "historique illisible" << D_envoi.DatabaseName << e.description();
    }
    // A combo box selects its first item by itself when it is filled. Without this reset, the
    // first recipient would appear chosen though the user had picked nobody.
    L_dest->setCurrentIndex(-1);
    L_dest->setEditText(QString());
    T_mail->clear();
}

// Completes the address of a recipient picked from the list, from the first history row with that
// name. If no row is found or the query fails, the address box keeps its text.
void Envoi::L_dest_Click() {
    try {
        // The name is bound as a parameter, so an apostrophe in it, as in "L'oncle", does not
        // break the query.
        D_envoi.setRecordSource(QStringLiteral("SELECT * FROM envoi WHERE [destinataire] = ?"),
                                {L_dest->currentText()});
        D_envoi.Refresh();
        dao::Recordset &rs = D_envoi.Recordset();
        if (!rs.Eof())
            T_mail->setText(rs.Fields(QStringLiteral("adresse")).toString());
    } catch (const Erreur &e) {
        qCWarning(lc) << "historique illisible" << D_envoi.DatabaseName << e.description();
    }
}

// --- Sending -------------------------------------------------------------------------------

// The settings and the connection are pointed at only when the cause may lie there: a bad
// address or a photo that cannot be read is told as it is.
bool Envoi::echecenvoi(const QString &raison, bool causeIci) {
    QString texte = QStringLiteral("La photo ") + fichchoisi +
                    QStringLiteral(".jpg n'a pas été envoyée.") + QLatin1Char('\r') + raison;
    if (!causeIci)
        texte += QLatin1Char('\r') + QStringLiteral("Vérifiez les réglages du courrier (") +
                 QString::fromLatin1(courrier::FichierReglages) +
                 QStringLiteral(" dans le dossier du programme) et votre connexion Internet.");
    MsgBox(texte, vbExclamation, QStringLiteral("ECHEC DE L'ENVOI"));
    // The result is always false; B_envoi_Click ignores it and returns by itself after each call.
    return false;
}

// Sends the chosen photo and records it. The order matters: the entries are checked, the working
// file is copied under the photo's name, the mail is sent, and only a mail that has left gets a
// row in the history. Any failure before that point returns with the sending box still enabled, so
// the user can try again.
void Envoi::B_envoi_Click() {
    const QString nom = L_dest->currentText();
    const QString adresse = T_mail->text();
    if (nom.isEmpty()) {
        MsgBox(QStringLiteral("Désigner un destinataire"), vbExclamation,
               QStringLiteral("PAS DE DESTINATAIRE"));
        return;
    }
    if (adresse.isEmpty()) {
        MsgBox(QStringLiteral("Désigner l'adresse Mail"), vbExclamation,
               QStringLiteral("PAS D'ADRESSE MAIL"));
        grillehisto();
        // This empties the recipient as well as the address, so the user starts the choice again.
        listedest();
        return;
    }
    if (fichchoisi.isEmpty())
        return;
    // The attachment carries the photo's own name, not the fixed name of the working file.
    const QString copie = fichiers::joindre(dossierenvoi(), fichchoisi + QStringLiteral(".jpg"));
    courrier::Message m;
    m.nomdestinataire = nom;
    m.adressedestinataire = adresse;
    m.sujet = paramedition().sujetenvoi + fichchoisi + QStringLiteral(".jpg");
    m.texte = notefixe;
    m.piecesjointes << copie;
    // `lecteur` is a bare letter, since the colon is added here, unlike `unitestock` in Form_Load,
    // which already ends with one.
    const QString album = albumcourant.lecteur + QStringLiteral(":\\") + albumcourant.nomalbum;
    // A box may stay ticked after being hidden, so both states are tested. The two results decide
    // the attachments here and the marks written in the history later.
    const bool texte = C_texte->isChecked() && C_texte->isVisible();
    const bool audio = C_audio->isChecked() && C_audio->isVisible();
    if (texte)
        m.piecesjointes << album + QStringLiteral("\\texte\\") + repchoisi + QLatin1Char('\\') +
                               fichchoisi + QStringLiteral(".rtf");
    if (audio)
        m.piecesjointes << album + QStringLiteral("\\audio\\") + repchoisi + QLatin1Char('\\') +
                               fichchoisi + extaudio;
    // Tested before the copy so that the message names the photo as the cause rather than a failed
    // copy.
    if (!fichiers::existeFichier(fichiertravail())) {
        echecenvoi(QStringLiteral("La photo ne peut pas être lue: ") + fichiertravail(), true);
        return;
    }
    try {
        if (!fichiers::existeDossier(dossierenvoi()))
            fichiers::MkDir(dossierenvoi());
        // The copy is made at each send, so the attachment is the working file as it stands now,
        // not one left by an earlier mail.
        fichiers::FileCopy(fichiertravail(), copie);
    } catch (const Erreur &e) {
        echecenvoi(QStringLiteral("La copie de la photo dans ") + dossierenvoi() +
                       QStringLiteral(" a échoué: ") + e.description(),
                   true);
        return;
    }
    pointeurSablier();
    const courrier::Resultat r = courrier::envoyer(m, courrier::lireReglages(prog()));
    // The normal pointer comes back before the result is examined, so that no message box opens
    // under the hourglass.
    pointeurNormal();
    if (!r.envoye) {
        echecenvoi(r.erreur, r.causeMessage);
        return;
    }
    // The mail has left: the box is disabled so that a second click does not send the same photo
    // again.
    F_envoi->setEnabled(false);
    // From here a failure concerns only the history. It is reported as such, because calling it a
    // failed send would lead the user to send the mail twice.
    try {
        D_envoi.RecordSource = QStringLiteral("envoi");
        D_envoi.Refresh();
        dao::Recordset &rs = D_envoi.Recordset();
        const dao::TableDef table = D_envoi.Database().TableDefs(QStringLiteral("envoi"));
        // The mail has left: a value longer than its field is cut so that the row is written.
        const auto ajuste = [&table](const QString &champ, const QString &valeur) {
            // A photo name of 25 characters is cut to the 20 of its field. A field that states no
            // size takes the value whole.
            const int taille = table.field(champ).Size;
            return taille > 0 ? valeur.left(taille) : valeur;
        };
        rs.AddNew();
        rs.setValue(QStringLiteral("date"), metriques::aujourdhui());
        rs.setValue(QStringLiteral("photo"), ajuste(QStringLiteral("photo"), fichchoisi));
        rs.setValue(QStringLiteral("destinataire"), ajuste(QStringLiteral("destinataire"), nom));
        rs.setValue(QStringLiteral("adresse"), ajuste(QStringLiteral("adresse"), adresse));
        rs.setValue(QStringLiteral("texte"), texte);
        // The history may have been created without this column, as tableenvoi does for editions
        // without audio; writing to it would then lose the whole row.
        if (table.contient(QStringLiteral("audio")))
            rs.setValue(QStringLiteral("audio"), audio);
        rs.Update();
    } catch (const Erreur &e) {
        qCWarning(lc) << "historique non écrit" << D_envoi.DatabaseName << e.description();
        MsgBox(QStringLiteral("La photo a été envoyée, mais l'historique des envois n'a pas pu "
                              "être complété:") +
                   QLatin1Char('\r') + e.description(),
               vbExclamation, QStringLiteral("HISTORIQUE DES ENVOIS"));
    }
    // The new row appears in the grid and a new recipient enters the list. This also runs when the
    // write failed, which leaves the entry boxes empty in both cases.
    grillehisto();
    listedest();
}

void enregistrerFenetreEnvoi() {
    // Registers how to create the window under the name ENVOI; the window itself is built only
    // when that function is called.
    formes::enregistrer(QStringLiteral("ENVOI"), [] { return new Envoi; });
}

} // namespace album::output
