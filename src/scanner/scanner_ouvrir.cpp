// The file-opening frame "CHARGER PHOTO" (mode "ouvrir"): drives, folders, the names of one
// format in four columns of sixteen, the preview of the name under the pointer with its
// information, the choice that makes the file the working picture, and "ANNULER".
#include "scanner/scanner.h"

#include "entry/saisie.h"
#include "platform/base/erreurs.h"
#include "platform/base/evenements.h"
#include "platform/dialogues/dialogues.h"
#include "platform/dialogues/terminer.h"
#include "platform/fichiers/fichiers.h"
#include "platform/fichiers/lecteurs.h"
#include "shared/configprog.h"
#include "shared/ecran.h"
#include "shared/etatscan.h"
#include "shared/formes.h"
#include "shared/liaisons.h"

#include <QComboBox>
#include <QDateTime>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLoggingCategory>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

#include <cmath>

namespace album::scanner {

Q_DECLARE_LOGGING_CATEGORY(lc)

namespace {

// The frame's design size and the name grid, twips.
constexpr int LargeurCadre = 9300, HauteurCadre = 4365;
constexpr int LargeurColonne = 1215, HauteurLigne = 195;
constexpr int Lignes = 16, Colonnes = 4;
// The preview's box: its side and its top left corner inside the frame.
constexpr int BoiteOuvrir = 2100, GaucheBoite = 7140, HautBoite = 570;
// The most pixels a preview decodes whole (formats without a reduced decode): about a second.
constexpr qint64 PixelsApercu = 25'000'000;

// The formats offered; the extension is the entry's last three characters.
const char *const Formats[] = {
    "Format JPEG JPG",   "Format LeadTools CMP", "Format TARGA TGA",           "Format TIF",
    "Format Bitmap BMP", "Format Zsoft PCX",     "Format Windows Metafile WMF"};

QString racine(QChar lettre) {
    return QString(lettre.toUpper()) + QStringLiteral(":\\");
}

QString dans(const QString &dossier, const QString &nom) {
    return dossier.endsWith(QLatin1Char('\\')) ? dossier + nom : dossier + QLatin1Char('\\') + nom;
}

// The drives the list offers: the mapped letters C to J.
QList<QChar> lecteursouvrir() {
    QList<QChar> l;
    for (QChar c : lecteurs::lettres())
        if (c >= QLatin1Char('C') && c <= QLatin1Char('J'))
            l << c;
    return l;
}

} // namespace

// --- Controls ------------------------------------------------------------------------------------

void Scanner::construireOuvrir() {
    F_ouvrir = new QGroupBox(QStringLiteral("CHARGER PHOTO"), this);
    nommer(F_ouvrir, QStringLiteral("F_ouvrir"));
    poser(F_ouvrir, 0, 0, LargeurCadre, HauteurCadre);
    F_ouvrir->setAutoFillBackground(true);
    F_ouvrir->hide();

    R_lectouvrir = new QComboBox(F_ouvrir);
    nommer(R_lectouvrir, QStringLiteral("R_lectouvrir"));
    etiqueter(R_lectouvrir, QStringLiteral("Lecteur"));
    poser(R_lectouvrir, 30, 195, 2220, 315);

    R_repouvrir = new QListWidget(F_ouvrir);
    nommer(R_repouvrir, QStringLiteral("R_repouvrir"));
    etiqueter(R_repouvrir, QStringLiteral("Dossiers"));
    poser(R_repouvrir, 30, 510, 2220, 3465);

    L_fichouvrir = new QListWidget(F_ouvrir);
    nommer(L_fichouvrir, QStringLiteral("L_fichouvrir"));
    etiqueter(L_fichouvrir, QStringLiteral("Photos du dossier"));
    poser(L_fichouvrir, 2280, 195, 4860, 3150);
    // Four columns of sixteen names, filled down then across, one cell 1215 x 195 twips.
    L_fichouvrir->setFlow(QListView::TopToBottom);
    L_fichouvrir->setWrapping(true);
    L_fichouvrir->setUniformItemSizes(true);
    L_fichouvrir->setSpacing(0);
    // Sixteen rows of 195 twips take the box's whole height: a frame would leave room for
    // fifteen only.
    L_fichouvrir->setFrameShape(QFrame::NoFrame);
    L_fichouvrir->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    L_fichouvrir->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    L_fichouvrir->setMouseTracking(true);
    L_fichouvrir->viewport()->setMouseTracking(true);
    L_fichouvrir->viewport()->installEventFilter(this);

    A_fichouvrir = new QScrollBar(Qt::Horizontal, F_ouvrir);
    nommer(A_fichouvrir, QStringLiteral("A_fichouvrir"));
    etiqueter(A_fichouvrir, QStringLiteral("Défilement des noms"));
    poser(A_fichouvrir, 2280, 3345, 4860, 255);
    A_fichouvrir->setRange(0, 0);
    A_fichouvrir->setSingleStep(1);
    A_fichouvrir->setPageStep(4);
    A_fichouvrir->setTracking(false);
    A_fichouvrir->setEnabled(false);

    L_formouvrir = new QComboBox(F_ouvrir);
    nommer(L_formouvrir, QStringLiteral("L_formouvrir"));
    etiqueter(L_formouvrir, QStringLiteral("Format"));
    poser(L_formouvrir, 2280, 3600, 4860, 315);

    L_ouvfich->setParent(F_ouvrir);
    L_ouvfich->hide();
    E_info = new QLabel(F_ouvrir);
    nommer(E_info, QStringLiteral("E_info"));
    // A line wider than the box ("Photo trop grande pour l'aperçu") is broken, not cut on both
    // sides: the label takes the free height below it, above "ANNULER", for a fourth line.
    poser(E_info, 7140, 2670, 2100, 1200);
    E_info->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    E_info->setWordWrap(true);

    B_annulouvfich = new QPushButton(QStringLiteral("ANNULER"), F_ouvrir);
    nommer(B_annulouvfich, QStringLiteral("B_annulouvfich"));
    poser(B_annulouvfich, 30, 3975, 9255, 330);

    auto garde = [this](auto f) { return fin::garde([this, f] { signaler(f); }); };
    connect(R_lectouvrir, &QComboBox::activated, this, garde([this] { R_lectouvrir_Change(); }));
    connect(L_formouvrir, &QComboBox::activated, this, garde([this] { L_formouvrir_Click(); }));
    connect(A_fichouvrir, &QScrollBar::valueChanged, this,
            garde([this] { A_fichouvrir_Change(); }));
    connect(B_annulouvfich, &QPushButton::clicked, this, garde([this] { B_annulouvfich_Click(); }));
    connect(R_repouvrir, &QListWidget::itemClicked, this, [this](QListWidgetItem *e) {
        const QString dossier = e->data(Qt::UserRole).toString();
        fin::executer([&] { signaler([&] { R_repouvrir_Click(dossier); }); });
    });
}

// --- Folders and drives ----------------------------------------------------------------------

// The folder list shows the drive's root, each folder down to the current one, then the
// current one's sub-folders, each a step further in; an entry holds its path.
bool Scanner::dossierouvrir(const QString &dossier) {
    const QString d = dossier.size() == 2 && dossier.endsWith(QLatin1Char(':'))
                          ? dossier + QLatin1Char('\\')
                          : dossier;
    if (d.size() < 3 || d.at(1) != QLatin1Char(':') || !fichiers::existeDossier(d))
        return false;
    QStringList sous;
    try {
        sous = fichiers::listeDossiers(d);
    } catch (const Erreur &e) {
        qCInfo(lc) << "folders not listed" << d << e.description();
        return false;
    }
    const QChar lettre = d.at(0).toUpper();
    QString chemin = racine(lettre);
    const QStringList parties = d.mid(3).split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    repertoireouvrir = parties.isEmpty() ? chemin : chemin + parties.join(QLatin1Char('\\'));
    R_repouvrir->clear();
    auto ajouter = [this](const QString &texte, const QString &cheminEntree, int niveau) {
        auto *e = new QListWidgetItem(QString(2 * niveau, QLatin1Char(' ')) + texte, R_repouvrir);
        e->setData(Qt::UserRole, cheminEntree);
        return e;
    };
    ajouter(chemin.toLower(), chemin, 0);
    int niveau = 1;
    for (const QString &p : parties) {
        chemin = dans(chemin, p);
        ajouter(p, chemin, niveau++);
    }
    R_repouvrir->setCurrentRow(R_repouvrir->count() - 1);
    for (const QString &s : sous)
        ajouter(s, dans(repertoireouvrir, s), niveau);
    dossierlecteur.insert(lettre, repertoireouvrir);
    // The drive list follows the folder's drive.
    const QSignalBlocker b(R_lectouvrir);
    const int i = R_lectouvrir->findData(QString(lettre));
    if (i >= 0)
        R_lectouvrir->setCurrentIndex(i);
    return true;
}

void Scanner::R_lectouvrir_Change() {
    const QString donnee = R_lectouvrir->currentData().toString();
    if (donnee.isEmpty())
        return;
    const QChar lettre = donnee.at(0);
    QString dossier = dossierlecteur.value(lettre, racine(lettre));
    bool entre =
        lecteurs::pret(lettre) && (dossierouvrir(dossier) || dossierouvrir(racine(lettre)));
    if (!entre) {
        // A drive without its medium: back to the drive last accepted, silently.
        const QSignalBlocker b(R_lectouvrir);
        R_lectouvrir->setCurrentIndex(R_lectouvrir->findData(QString(lecteurouvrir)));
        return;
    }
    lecteurouvrir = lettre;
    listefichouvrir();
}

void Scanner::R_repouvrir_Click(const QString &dossier) {
    {
        const QSignalBlocker b(A_fichouvrir);
        A_fichouvrir->setValue(0);
    }
    if (dossierouvrir(dossier))
        lecteurouvrir = repertoireouvrir.at(0);
    listefichouvrir();
}

// --- Showing the frame, listing the names ----------------------------------------------------

void Scanner::ouvrirphoto() {
    {
        const QSignalBlocker b(R_lectouvrir);
        R_lectouvrir->clear();
        for (QChar c : lecteursouvrir()) {
            const QString dossier = QFileInfo(lecteurs::racine(c)).fileName();
            R_lectouvrir->addItem(QString(c.toLower()) + QLatin1Char(':') +
                                      (dossier.isEmpty()
                                           ? QString()
                                           : QStringLiteral(" [") + dossier + QLatin1Char(']')),
                                  QString(c));
        }
    }
    {
        const QSignalBlocker b(L_formouvrir);
        L_formouvrir->clear();
        for (const char *f : Formats)
            L_formouvrir->addItem(QString::fromLatin1(f));
        L_formouvrir->setCurrentIndex(0);
    }
    // Centred across the window and in the height above the bottom band.
    setTop(F_ouvrir, (twips(B_finscan).y() - HauteurCadre) / 2);
    setLeft(F_ouvrir, (ecran.largtwips - LargeurCadre) / 2);
    // The folder of the last choice or cancel; one removed since (or none yet): C:.
    if (!dossierouvrir(etatscan.repouvrir))
        dossierouvrir(QStringLiteral("C:\\"));
    if (!repertoireouvrir.isEmpty())
        lecteurouvrir = repertoireouvrir.at(0);
    listefichouvrir();
    F_ouvrir->show();
    F_ouvrir->raise();
}

QString Scanner::extensionouvrir() const {
    return L_formouvrir->currentText().right(3);
}

void Scanner::L_formouvrir_Click() {
    listefichouvrir();
}

void Scanner::A_fichouvrir_Change() {
    listefichouvrir();
}

void Scanner::listefichouvrir() {
    L_ouvfich->setPicture(Picture());
    L_ouvfich->hide();
    E_info->clear();
    L_fichouvrir->clear();
    nomsouvrir.clear();
    nomapercu.clear();
    fichiersouvrir.clear();
    if (!repertoireouvrir.isEmpty()) {
        try {
            fichiersouvrir =
                fichiers::listeFichiers(repertoireouvrir, QStringLiteral("*.") + extensionouvrir());
        } catch (const Erreur &e) {
            qCInfo(lc) << "dossier illisible" << repertoireouvrir << e.numero();
        }
    }
    const int n = int(fichiersouvrir.size());
    const QSignalBlocker b(A_fichouvrir);
    if (n < Lignes * Colonnes + 1) {
        A_fichouvrir->setValue(0);
        A_fichouvrir->setMaximum(0);
        A_fichouvrir->setEnabled(false);
    } else {
        A_fichouvrir->setMaximum(n / Lignes - (n % Lignes ? 3 : 4));
        A_fichouvrir->setEnabled(true);
    }
    if (n == 0)
        return;
    // A scroll position left from a longer list starts at the first name.
    int premier = Lignes * A_fichouvrir->value();
    if (premier > n - 1) {
        A_fichouvrir->setValue(0);
        premier = 0;
    }
    const int dernier = std::min(premier + Lignes * Colonnes - 1, n - 1);
    const QSize cellule = grilleouvrir();
    for (int i = premier; i <= dernier; ++i) {
        nomsouvrir << fichiersouvrir[i];
        auto *e = new QListWidgetItem(entry::Saisie::nomliste(fichiersouvrir[i]), L_fichouvrir);
        e->setSizeHint(cellule);
    }
}

// The cell of a name, pixels: 1215 x 195 twips, less when the list's inside cannot hold four
// columns of sixteen (pixels rounded down): the view wraps a column at its height, and a
// column of fifteen would put every later name in another cell than the pointer's.
QSize Scanner::grilleouvrir() {
    const QRect dedans = L_fichouvrir->contentsRect();
    const QSize cellule(std::max(1, std::min(pixels(LargeurColonne), dedans.width() / Colonnes)),
                        std::max(1, std::min(pixels(HauteurLigne), dedans.height() / Lignes)));
    L_fichouvrir->setGridSize(cellule);
    return cellule;
}

// --- Hover and preview -----------------------------------------------------------------------

int Scanner::caseouvrir(QPoint point, QSize cellule, int nombre) {
    if (point.x() < 0 || point.y() < 0 || cellule.isEmpty())
        return -1;
    const int ligne = point.y() / cellule.height(), colonne = point.x() / cellule.width();
    const int index = Lignes * colonne + ligne;
    return ligne < Lignes && colonne < Colonnes && index < nombre ? index : -1;
}

// x and y in twips of the list's inside; the cells are those the list lays the names in.
void Scanner::L_fichouvrir_MouseMove(int x, int y) {
    const QSize grille = L_fichouvrir->gridSize();
    const QSize cellule(Fenetre::twips(grille.width()), Fenetre::twips(grille.height()));
    const int index = caseouvrir(QPoint(x, y), cellule, L_fichouvrir->count());
    if (index < 0) {
        L_ouvfich->setPicture(Picture());
        L_ouvfich->hide();
        nomapercu.clear();
        L_fichouvrir->clearSelection();
        L_fichouvrir->setCurrentItem(nullptr);
        return;
    }
    {
        const QSignalBlocker b(L_fichouvrir);
        L_fichouvrir->setCurrentRow(index);
        L_fichouvrir->item(index)->setSelected(true);
    }
    if (nomsouvrir.value(index) != nomapercu)
        infoouvrir();
}

// The preview decodes a JPEG at the decoder's reduced scale for its 2100-twip box (a 24 MP
// photo is read at 1/8); the size written is the file's own, from its header. Other formats
// are decoded whole: one of more than PixelsApercu pixels by its header is not previewed (a
// 289 MP PNG took ten seconds and 2 GB, a 300 MP Targa twenty and 4 GB), its information is
// written, and it can still be chosen; one whose header gives no size is not decoded either.
void Scanner::infoouvrir() {
    L_ouvfich->hide();
    const int index = L_fichouvrir->currentRow();
    const QString nom = nomsouvrir.value(index);
    const QString fichier = dans(repertoireouvrir, nom);
    nomapercu = nom;
    const int boite = pixels(BoiteOuvrir);
    L_ouvfich->resize(boite, boite);
    L_ouvfich->setDecodageReduit(true);
    const QString hote = fichiers::hote(fichier);
    QSize taille = imagerie::dimensions(hote);
    const qint64 pixelsFichier = taille.isValid() ? qint64(taille.width()) * taille.height() : 0;
    const bool reduite = imagerie::lectureReduite(hote);
    if (!taille.isValid() && !reduite) {
        qCInfo(lc) << "taille illisible" << fichier;
        L_ouvfich->setPicture(Picture());
        tailleouvfich = QSize();
        E_info->setText(QStringLiteral("Fichier illisible"));
        return;
    }
    try {
        if (pixelsFichier > PixelsApercu && !reduite) {
            L_ouvfich->setPicture(Picture());
            tailleouvfich = taille;
            E_info->setText(infoouvrirtexte(QStringLiteral("Photo trop grande pour l'aperçu"),
                                            taille, fichier));
            return;
        }
        L_ouvfich->imgcharge(fichier);
    } catch (const Erreur &e) {
        // Damaged, CMP, or a variant no reader knows: nothing to show, and said so.
        qCInfo(lc) << "fichier illisible" << fichier << e.numero() << e.detail();
        L_ouvfich->setPicture(Picture());
        tailleouvfich = QSize();
        E_info->setText(imagerie::estTropGrande(e.detail()) ? textetropgrande()
                                                            : QStringLiteral("Fichier illisible"));
        return;
    }
    if (!taille.isValid())
        taille = QSize(L_ouvfich->picture().largeur(), L_ouvfich->picture().hauteur());
    tailleouvfich = taille;
    const double l = taille.width(), h = taille.height();
    double lt = BoiteOuvrir, ht = BoiteOuvrir;
    if (h > l)
        lt = l * BoiteOuvrir / h;
    else
        ht = h * BoiteOuvrir / l;
    placeouvfich =
        QRectF((BoiteOuvrir - lt) / 2 + GaucheBoite, (BoiteOuvrir - ht) / 2 + HautBoite, lt, ht);
    poser(L_ouvfich, int(std::lround(placeouvfich.x())), int(std::lround(placeouvfich.y())),
          std::max(15, int(std::lround(lt))), std::max(15, int(std::lround(ht))));
    L_ouvfich->imggamma(configprog.gamma);
    QString couleur =
        L_ouvfich->imggris() ? QStringLiteral("monochrome") : QStringLiteral("couleur");
    if (L_ouvfich->imgincomplete())
        couleur += QStringLiteral(" incomplète");
    // Previewed reduced, but over the limit of what opens.
    if (qint64(taille.width()) * taille.height() > imagerie::limitePixels())
        couleur = QStringLiteral("trop grande");
    L_ouvfich->show();
    E_info->setText(infoouvrirtexte(QStringLiteral("Photo ") + couleur, taille, fichier));
}

QString Scanner::infoouvrirtexte(const QString &premiere, QSize taille, const QString &fichier) {
    return premiere + QLatin1Char('\n') + QString::number(taille.width()) + QStringLiteral(" x ") +
           QString::number(taille.height()) + QStringLiteral(" pixels\n") + dateouvrir(fichier);
}

QString Scanner::dateouvrir(const QString &fichier) {
    try {
        return fichiers::FileDateTime(fichier).toString(QStringLiteral("dd/MM/yyyy"));
    } catch (const Erreur &e) {
        qCInfo(lc) << "file date not read" << fichier << e.description();
        // A date that cannot be read is left out of the information.
        return {};
    }
}

// What the entry says of a photo over the pixel limit.
QString Scanner::textetropgrande() {
    return QStringLiteral("Photo trop grande :\nplus de %1 millions de pixels")
        .arg(imagerie::limitePixels() / 1000000);
}

// --- The choice ------------------------------------------------------------------------------

void Scanner::nomfichierabsent() {
    Beep();
    MsgBox(QStringLiteral("Indiquer un nom de photo"), vbExclamation,
           QStringLiteral("NOM DE PHOTO ABSENT"));
}

// A file whose data stops before the picture's end (a copy cut short) shows grey where the
// data is missing: it becomes the photo only when the user says so.
bool Scanner::prendreincomplete(const QString &fichier) {
    return MsgBox(QStringLiteral("La photo ") + fichier + QStringLiteral(" est incomplète :\r") +
                      QStringLiteral("une partie de l'image manque (fichier tronqué ou abîmé).\r") +
                      QStringLiteral("La prendre quand même ?"),
                  vbYesNo + vbExclamation, QStringLiteral("PHOTO INCOMPLETE")) == vbYes;
}

void Scanner::L_fichouvrir_MouseUp() {
    if (L_fichouvrir->count() == 0)
        return;
    const int index = texte(L_fichouvrir).isEmpty() ? -1 : L_fichouvrir->currentRow();
    if (index < 0) {
        nomfichierabsent();
        return;
    }
    const QString nom = nomsouvrir.value(index);
    const QString fichier = dans(repertoireouvrir, nom);
    // The file is read before anything changes, so that one that cannot be read leaves the
    // window as it was. The preview's picture serves when it was read whole; a JPEG previewed
    // at a reduced scale is read again at full size.
    Picture image;
    qint64 longueur = 0;
    bool incomplete = false;
    try {
        const Picture &apercu = L_ouvfich->picture();
        if (nom == nomapercu && !apercu.vide() &&
            QSize(apercu.largeur(), apercu.hauteur()) == tailleouvfich) {
            image = apercu;
            incomplete = L_ouvfich->imgincomplete();
        } else {
            imagerie::Chargement c = imagerie::charge(fichiers::hote(fichier));
            image = c.image;
            incomplete = c.incomplete;
        }
        longueur = fichiers::FileLen(fichier);
    } catch (const Erreur &e) {
        qCInfo(lc) << "choix illisible" << fichier << e.numero() << e.detail();
        if (imagerie::estTropGrande(e.detail())) {
            MsgBox(QStringLiteral("La photo ") + fichier + QLatin1Char('\r') +
                       QStringLiteral("est trop grande pour être ouverte :") + QLatin1Char('\r') +
                       QStringLiteral("elle dépasse %1 millions de pixels.")
                           .arg(imagerie::limitePixels() / 1000000),
                   vbExclamation, QStringLiteral("PHOTO TROP GRANDE"));
            return;
        }
        MsgBox(QStringLiteral("Le fichier ") + fichier + QStringLiteral(" ne peut pas être lu:\r") +
                   e.description() + QStringLiteral("\rChoisir un autre fichier."),
               vbExclamation, QStringLiteral("PHOTO ILLISIBLE"));
        return;
    }
    if (incomplete && !prendreincomplete(fichier))
        return;
    etatscan.repouvrir = repertoireouvrir;
    configprog.compression = 2;
    pointeurSablier();
    L_photo->hide();
    F_ouvrir->hide();
    nouvelleimage();
    L_photo->setPicture(image);
    L_ouvfich->setPicture(Picture());
    E_info->clear();
    E_info->repaint();
    if (L_formouvrir->currentText() == QLatin1String("Format Windows Metafile WMF"))
        L_photo->imgwmf();
    tailleref = longueur;
    apreschoix();

    E_message->show();
    E_message->raise();
    autorcorrect(true);
    DoEvents();
    L_initial->setPicture(L_photo->picture());
    photoprete = false;
    inittaille();
    initredim();
    taillephoto();
    const QString sauv = fichiertravail(FichierSauv);
    L_sauvtot->imgsauve(sauv, imagerie::FormatJpeg, L_photo->imggris() ? 8 : 24,
                        configprog.compression);
    L_sauvtot->imgcharge(sauv);
    initialzoom();
    initialangle();
    initcorrect();
    B_enrsous->setEnabled(true);
    T_fichier->clear();
    photoprete = true;
    etatscan.fichouvert = true;
    autorreg(true, true, true, false);
    L_photo->show();
    E_message->hide();
    pointeurNormal();
}

void Scanner::B_annulouvfich_Click() {
    etatscan.repouvrir = repertoireouvrir;
    pointeurNormal();
    liaisons.modeacquis.clear();
    etatscan.fichouvert = false;
    autorreg(false, false, false, false);
    formes::forme(QStringLiteral("SAISIE"))->Show();
    Unload();
}

} // namespace album::scanner
