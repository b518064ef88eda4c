// The real file dialog of ShowOpen and ShowSave: the places (the drives of the drive map by
// their letters, the home folder, the machine's root), the folder shown in the system's form,
// its list, the name typed and the file types of the filter.
#include "platform/dialoguecommun/dialoguecommun.h"

#include "platform/fichiers/fichiers.h"
#include "platform/fichiers/lecteurs.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>

namespace album::dialogues {

namespace {

// The file system model with French headings, sizes in octets and dates as the system writes
// them (the host's locale may be another).
class ModeleFichiers : public QFileSystemModel {
public:
    using QFileSystemModel::QFileSystemModel;

    // Sections follow QFileSystemModel's own order: 0 name, 1 size, 2 type, 3 date, the last
    // reached through default. Vertical headers and roles other than the display text stay with
    // the base class.
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (o != Qt::Horizontal || role != Qt::DisplayRole)
            return QFileSystemModel::headerData(section, o, role);
        switch (section) {
        case 0:
            return QStringLiteral("Nom");
        case 1:
            return QStringLiteral("Taille");
        case 2:
            return QStringLiteral("Type");
        default:
            return QStringLiteral("Modifié le");
        }
    }

    // Only the text shown is replaced. The model sorts on the real sizes and dates, not on this
    // text, so a file of "2 Mo" still sorts after one of "900 octets". Column 0 stays with the
    // base class, which also serves the name.
    QVariant data(const QModelIndex &index, int role) const override {
        if (role != Qt::DisplayRole || index.column() == 0)
            return QFileSystemModel::data(index, role);
        if (index.column() == 1)
            return isDir(index) ? QString() : taille(size(index));
        if (index.column() == 3)
            return lastModified(index).toString(QStringLiteral("dd/MM/yyyy HH:mm"));
        return QFileSystemModel::data(index, role);
    }

private:
    // Kilobytes are rounded to the nearest whole and megabytes keep one decimal with a French
    // comma: 1536 octets gives 1.5, shown "2 Ko"; 5242880 gives 5120 Ko, then "5,0 Mo". There is
    // no larger unit, so 3 gigabytes read "3072,0 Mo".
    static QString taille(qint64 octets) {
        if (octets < 1024)
            return QStringLiteral("%1 octets").arg(octets);
        const double ko = static_cast<double>(octets) / 1024.0;
        if (ko < 1024)
            return QStringLiteral("%1 Ko").arg(static_cast<qint64>(ko + 0.5));
        return QStringLiteral("%1 Mo").arg(QString::number(ko / 1024.0, 'f', 1).replace('.', ','));
    }
};

// Types other than removable and cdrom take the default text.
QString motType(int type) {
    switch (type) {
    case lecteurs::DRIVE_REMOVABLE:
        return QStringLiteral("Disque amovible");
    case lecteurs::DRIVE_CDROM:
        return QStringLiteral("CD/DVD");
    default:
        return QStringLiteral("Disque local");
    }
}

// The dialog's state is the folder shown and the file chosen. dossier_ is written by aller alone,
// which keeps the list, the path box and the place list in step with it. choisi_ is filled by
// accepter just before the dialog closes, so rendre has a meaning only after an accepted dialog.
class BoiteFichier : public BoiteDialogue {
public:
    BoiteFichier(const CommonDialog &d, bool enregistrer);
    void rendre(CommonDialog &d) const override;

private:
    void construire();
    void remplirLieux();
    void aller(const QString &dossier);
    void lieuChoisi(int index);
    void elementActive(const QModelIndex &index);
    void accepter();

    bool enregistrer_;
    int flags_;
    QString extension_;
    std::vector<TypeFichier> types_;
    QString dossier_; // host path of the folder shown
    QString choisi_;  // the file chosen, in the system's form

    QComboBox *lieux_ = nullptr;
    QToolButton *parent_ = nullptr;
    QLineEdit *chemin_ = nullptr;
    QTreeView *vue_ = nullptr;
    ModeleFichiers *modele_ = nullptr;
    QLineEdit *nom_ = nullptr;
    QComboBox *typesListe_ = nullptr;
    QPushButton *ok_ = nullptr;
    QFileIconProvider icones_; // the style's folder and file pictures, theme or not
};

BoiteFichier::BoiteFichier(const CommonDialog &d, bool enregistrer)
    : BoiteDialogue(QApplication::activeWindow()), enregistrer_(enregistrer), flags_(d.Flags),
      extension_(d.DefaultExt), types_(analyserFiltre(d.Filter)) {
    setObjectName(QStringLiteral("DialogueFichier"));
    setWindowTitle(!d.DialogTitle.isEmpty() ? d.DialogTitle
                   : enregistrer            ? QStringLiteral("Enregistrer sous")
                                            : QStringLiteral("Ouvrir"));
    construire();
    // FilterIndex counts from 1 and the list from 0. With three types, 0 becomes 1 and selects row
    // 0, while 7 becomes 3 and selects row 2. The clamp needs at least one type in types_.
    const int type = std::clamp(d.FilterIndex, 1, static_cast<int>(types_.size())) - 1;
    typesListe_->setCurrentIndex(type);
    // Set by hand because row 0 is already current once the list is filled: setCurrentIndex(0)
    // then sends no signal and the connected slot would not filter anything.
    modele_->setNameFilters(types_[static_cast<std::size_t>(type)].motifs);
    aller(dossierDepart(d));
    // Only the last name is proposed, since aller has already dealt with the folder. Backslashes
    // are turned first because QFileInfo splits on '/' here: D:\album\x.jpg gives "x.jpg".
    if (!d.FileName.isEmpty())
        nom_->setText(
            QFileInfo(QString(d.FileName).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName());
    // The user types a name first: the keyboard starts in the name box, the name proposed
    // chosen whole so that what is typed replaces it. Keys typed in "Regarder dans" would
    // change the drive, and Return would then take the name proposed.
    nom_->setFocus();
    nom_->selectAll();
    resize(680, 460);
}

void BoiteFichier::construire() {
    lieux_ = new QComboBox(this);
    lieux_->setObjectName(QStringLiteral("lieux"));
    lieux_->setAccessibleName(QStringLiteral("Regarder dans"));
    parent_ = new QToolButton(this);
    parent_->setObjectName(QStringLiteral("parent"));
    parent_->setIcon(style()->standardIcon(QStyle::SP_FileDialogToParent));
    parent_->setToolTip(QStringLiteral("Dossier parent"));
    parent_->setAccessibleName(QStringLiteral("Dossier parent"));
    chemin_ = new QLineEdit(this);
    chemin_->setObjectName(QStringLiteral("dossier"));
    chemin_->setReadOnly(true);
    chemin_->setAccessibleName(QStringLiteral("Dossier"));

    modele_ = new ModeleFichiers(this);
    // AllDirs keeps folders out of the name filters, so the user can still walk through them when
    // the type is "*.wav". Hidden entries are not asked for and do not appear.
    modele_->setFilter(QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot | QDir::Drives);
    // Files that do not match the type are left out of the list; with true they would stay there
    // greyed.
    modele_->setNameFilterDisables(false);
    modele_->setReadOnly(true);
    // The model does not take ownership of the provider, hence a member of the dialog and not a
    // local variable.
    modele_->setIconProvider(&icones_);
    vue_ = new QTreeView(this);
    vue_->setObjectName(QStringLiteral("fichiers"));
    vue_->setAccessibleName(QStringLiteral("Fichiers"));
    vue_->setModel(modele_);
    vue_->setRootIsDecorated(false);
    // The view is a flat list of one folder. A folder is entered through aller and not unfolded in
    // place, which would leave dossier_ behind what the user sees.
    vue_->setItemsExpandable(false);
    vue_->setSortingEnabled(true);
    vue_->sortByColumn(0, Qt::AscendingOrder);
    vue_->setColumnHidden(2, true); // the host's type names are not in French
    vue_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    vue_->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    vue_->header()->setSectionResizeMode(3, QHeaderView::ResizeToContents);
    // A tree view's header stretches its last column by default, which would take room from the
    // names.
    vue_->header()->setStretchLastSection(false);

    nom_ = new QLineEdit(this);
    nom_->setObjectName(QStringLiteral("nom"));
    typesListe_ = new QComboBox(this);
    typesListe_->setObjectName(QStringLiteral("types"));
    // A type without description shows its patterns instead, such as "*.wav;*.mp3". Rows keep the
    // order of types_, because the row number serves as the index into it.
    for (const TypeFichier &t : types_)
        typesListe_->addItem(t.description.isEmpty() ? t.motifs.join(QLatin1Char(';'))
                                                     : t.description);
    ok_ = new QPushButton(enregistrer_ ? QStringLiteral("Enregistrer") : QStringLiteral("Ouvrir"),
                          this);
    ok_->setObjectName(QStringLiteral("ok"));
    // Return in the name box presses this button and so goes through accepter.
    ok_->setDefault(true);
    auto *annuler = new QPushButton(QStringLiteral("Annuler"), this);
    annuler->setObjectName(QStringLiteral("annuler"));

    auto *grille = new QGridLayout(this);
    auto *haut = new QHBoxLayout;
    auto *etiquetteLieux = new QLabel(QStringLiteral("Regarder &dans :"), this);
    etiquetteLieux->setBuddy(lieux_);
    haut->addWidget(etiquetteLieux);
    haut->addWidget(lieux_, 1);
    haut->addWidget(parent_);
    grille->addLayout(haut, 0, 0, 1, 3);
    grille->addWidget(chemin_, 1, 0, 1, 3);
    grille->addWidget(vue_, 2, 0, 1, 3);
    auto *etiquetteNom = new QLabel(QStringLiteral("&Nom du fichier :"), this);
    etiquetteNom->setBuddy(nom_);
    nom_->setAccessibleName(QStringLiteral("Nom du fichier"));
    grille->addWidget(etiquetteNom, 3, 0);
    grille->addWidget(nom_, 3, 1);
    grille->addWidget(ok_, 3, 2);
    auto *etiquetteType = new QLabel(QStringLiteral("&Type :"), this);
    etiquetteType->setBuddy(typesListe_);
    typesListe_->setAccessibleName(QStringLiteral("Type"));
    grille->addWidget(etiquetteType, 4, 0);
    grille->addWidget(typesListe_, 4, 1);
    grille->addWidget(annuler, 4, 2);
    remplirLieux();

    // activated comes only from the user, so the setCurrentIndex in aller does not come back here.
    // It also comes when the entry already shown is picked again, which leads from D:\album\photos
    // back to the root of D:.
    connect(lieux_, &QComboBox::activated, this, [this](int i) { lieuChoisi(i); });
    // The parent is worked out from the text of dossier_, which aller keeps without a final '/'.
    // With one, "/home/moi/" would give "/home/moi" and the button would not go up.
    connect(parent_, &QToolButton::clicked, this,
            [this] { aller(QFileInfo(dossier_).absolutePath()); });
    // A click on a folder leaves the name box alone, so a name proposed for saving survives while
    // the user looks around.
    connect(vue_, &QTreeView::clicked, this, [this](const QModelIndex &i) {
        if (!modele_->isDir(i))
            nom_->setText(modele_->fileName(i));
    });
    connect(vue_, &QTreeView::activated, this, [this](const QModelIndex &i) { elementActive(i); });
    // The index is -1 when the list has no current row, and must not reach types_.
    connect(typesListe_, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0)
            modele_->setNameFilters(types_[static_cast<std::size_t>(i)].motifs);
    });
    connect(ok_, &QPushButton::clicked, this, [this] { accepter(); });
    connect(annuler, &QPushButton::clicked, this, &QDialog::reject);
}

// One entry a drive ("C:  Disque local"), then the home folder and the machine's root; the
// host folder is the entry's data (empty for a drive that is not ready).
void BoiteFichier::remplirLieux() {
    for (const lecteurs::Lecteur &l : lecteurs::carte()) {
        const bool pret = lecteurs::pret(l.lettre);
        QString texte = QStringLiteral("%1:  %2").arg(l.lettre).arg(motType(l.type));
        if (!pret)
            texte += QStringLiteral(" (pas de disque)");
        lieux_->addItem(style()->standardIcon(l.type == lecteurs::DRIVE_CDROM
                                                  ? QStyle::SP_DriveCDIcon
                                                  : QStyle::SP_DriveHDIcon),
                        texte, pret ? l.racine : QString());
        // The letter is kept as a QString beside the folder because aller finds the drive's row by
        // comparing this data with a QString.
        lieux_->setItemData(lieux_->count() - 1, QString(l.lettre), Qt::UserRole + 1);
    }
    // These two entries must stay last and in this order: aller finds them by counting back from
    // the end of the list.
    lieux_->addItem(style()->standardIcon(QStyle::SP_DirHomeIcon),
                    QStringLiteral("Dossier personnel"), QDir::homePath());
    lieux_->addItem(style()->standardIcon(QStyle::SP_ComputerIcon),
                    QStringLiteral("Ordinateur (tous les dossiers)"), QStringLiteral("/"));
}

void BoiteFichier::lieuChoisi(int index) {
    const QString racine = lieux_->itemData(index).toString();
    // Empty data marks a drive that was not ready. The list already displays the entry picked, so
    // the old place is put back before the message opens.
    if (racine.isEmpty()) {
        const QString lettre = lieux_->itemData(index, Qt::UserRole + 1).toString();
        aller(dossier_); // the list shows the place it showed
        MsgBox(QStringLiteral("Le lecteur %1: n'est pas prêt.\rInsérez un disque dans le lecteur "
                              "%1: et réessayez.")
                   .arg(lettre),
               vbOKOnly + vbExclamation, windowTitle());
        return;
    }
    aller(racine);
}

// Every change of folder passes here. The path is cleaned first, as the parent button and the
// comparisons below work on its text: "/home/moi/photos/../" becomes "/home/moi".
void BoiteFichier::aller(const QString &dossier) {
    dossier_ = QDir::cleanPath(dossier);
    vue_->setRootIndex(modele_->setRootPath(dossier_));
    const QString systeme = lecteurs::cheminSysteme(dossier_);
    chemin_->setText(systeme);
    parent_->setEnabled(dossier_ != QLatin1String("/"));
    // The place shown is the drive holding the folder, else the home folder or the root.
    int lieu = lieux_->count() - 1;
    // A letter and a colon mean that the folder lies on a drive of the map. Otherwise the home
    // folder is compared with a '/' added, so that "/home/moine" is not taken for a folder inside
    // "/home/moi". What remains falls to the root entry.
    if (systeme.size() >= 2 && systeme.at(1) == QLatin1Char(':'))
        lieu = lieux_->findData(QString(systeme.at(0)), Qt::UserRole + 1);
    else if (dossier_ == QDir::homePath() ||
             dossier_.startsWith(QDir::homePath() + QLatin1Char('/')))
        lieu = lieux_->count() - 2;
    lieux_->setCurrentIndex(lieu);
}

// A file activated in the list goes through the name box and accepter, and so gets the same checks
// and the same replacement question as a typed name.
void BoiteFichier::elementActive(const QModelIndex &index) {
    if (modele_->isDir(index)) {
        aller(modele_->filePath(index));
        return;
    }
    nom_->setText(modele_->fileName(index));
    accepter();
}

void BoiteFichier::accepter() {
    const QString tape = nom_->text().trimmed();
    // A pattern typed in the name box lists the files it matches, as Windows' dialog did.
    if ((tape.contains(QLatin1Char('*')) || tape.contains(QLatin1Char('?'))) &&
        !tape.contains(QLatin1Char('/')) && !tape.contains(QLatin1Char('\\'))) {
        // "*.jpg;*.png" becomes two patterns, and a stray ';' adds none. The dialog stays open,
        // and the filter lasts until another pattern is typed or another type chosen. A pattern
        // with a slash or backslash is not handled here and goes on to choisirFichier.
        modele_->setNameFilters(tape.split(QLatin1Char(';'), Qt::SkipEmptyParts));
        return;
    }
    const ChoixFichier c = choisirFichier(tape, dossier_, enregistrer_, extension_);
    switch (c.genre) {
    case ChoixFichier::Genre::Rien:
        return;
    case ChoixFichier::Genre::Dossier:
        aller(c.chemin);
        // Without this, a second Return after typing "photos" would look for "photos" inside the
        // folder just entered.
        nom_->clear();
        return;
    case ChoixFichier::Genre::Refus:
        // The text typed stays in the box for the user to correct.
        MsgBox(c.message, vbOKOnly + vbExclamation, windowTitle());
        return;
    case ChoixFichier::Genre::Fichier:
        break;
    }
    // A refusal returns to the open dialog, with choisi_ untouched, so that another name can be
    // given.
    if (enregistrer_ && !remplacementAccepte(flags_, c.chemin, windowTitle()))
        return;
    // Stored before accept(), which ends the dialog; rendre reads it afterwards.
    choisi_ = c.chemin;
    accept();
}

// The row goes back to a number counted from 1, so row 0 gives 1. FileTitle is not written here.
void BoiteFichier::rendre(CommonDialog &d) const {
    d.FileName = choisi_;
    d.FilterIndex = typesListe_->currentIndex() + 1;
}

} // namespace

// The caller owns the dialog, but it is also a child of the window active at this moment. Release
// the pointer while that window still lives, since a Qt parent deletes its children.
std::unique_ptr<BoiteDialogue> construireFichier(const CommonDialog &d, bool enregistrer) {
    return std::make_unique<BoiteFichier>(d, enregistrer);
}

} // namespace album::dialogues
