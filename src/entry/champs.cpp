/*
 * Shows the length of text fields in an album table and changes it by rebuilding the field.
 * Choosing a table fills the list and selects its first field; affichchamp then measures that
 * field and sets the bar A_champ, whose value is the length requested. B_modif_Click hands it to
 * modifchamp, which releases D_photos, runs recreerchamp on a connection of its own, compacts the
 * file and reads the field again. Form_Load and Form_Unload both run effcoltemp, so a work column
 * left behind is dealt with before the first display and again on leaving.
 */
#include "entry/champs.h"

#include "platform/base/erreurs.h"
#include "platform/base/vb.h"
#include "platform/dialogues/dialogues.h"
#include "platform/dialogues/terminer.h"
#include "platform/fichiers/fichiers.h"
#include "shared/albumcourant.h"
#include "shared/basealbum.h"
#include "shared/ecran.h"
#include "shared/formes.h"
#include "shared/liaisons.h"
#include "shared/paramedition.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QLoggingCategory>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace album::entry {

namespace {

Q_LOGGING_CATEGORY(lc, ALBUM_CATEGORY)

const QString CR = QStringLiteral("\r");
// Used for the lookup in restaurercoltemp; the SQL statements below spell the column name out, so
// a new name has to be changed there as well.
const QString Coltemp = QStringLiteral("coltemp");
// Longest a text field can be.
constexpr int LongueurMax = 255;

// Holds the test hook in a function-local static, returned by reference so that apresEtape and
// etape share the same object. Until a hook is set it is empty and tests false.
std::function<void(int)> &crochet() {
    static std::function<void(int)> c;
    return c;
}

// A table or field name from the window's own lists, bracketed for the statements; anything
// else is refused rather than spliced into SQL.
QString nomSur(const QString &nom) {
    for (const QChar c : nom)
        if (!c.isLetterOrNumber() && c != QLatin1Char('_'))
            throw Erreur(TypeErreur::ElementIntrouvable, nom);
    return QLatin1Char('[') + nom + QLatin1Char(']');
}

// Runs one numbered statement, then the hook. The hook comes after Execute, so a throw at number 3
// interrupts the change with the field already dropped, inside the transaction of recreerchamp.
void etape(dao::Database &db, int numero, const QString &sql) {
    db.Execute(sql);
    if (crochet())
        crochet()(numero);
}

// The position matters as much as the presence: restaurercoltemp compares it with that of coltemp
// to tell an old field from a re-created one. Returns -1 when the table has no such field.
int indexChamp(const dao::TableDef &t, const QString &nom) {
    for (int i = 0; i < t.Fields.size(); ++i)
        if (t.Fields[i].Name.compare(nom, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Works on a copy, so texteinfo keeps its CR separators while the label gets the line feeds it
// breaks lines on.
QString affichable(const QString &texte) {
    return QString(texte).replace(u'\r', u'\n');
}

} // namespace

namespace essai {
void apresEtape(std::function<void(int)> c) {
    crochet() = std::move(c);
}
} // namespace essai

// The table name is compared without case because callers pass both "personnages" and
// "Personnages"; another name gets the edition's own list. restaurercoltemp searches these names
// too: if a field were taken off the list, a coltemp holding its values would be dropped without
// restoring them.
QStringList champsmodifiables(const QString &table) {
    if (table.compare(QStringLiteral("personnages"), Qt::CaseInsensitive) == 0)
        return {QStringLiteral("Personnage"), QStringLiteral("Nom"),
                QStringLiteral("Prenom"),     QStringLiteral("Parents"),
                QStringLiteral("Conjoints"),  QStringLiteral("Enfants"),
                QStringLiteral("Fratrie")};
    return paramedition().champsmodifiables;
}

int longueurmax(dao::Database &db, const QString &table, const QString &champ) {
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT ") + nomSur(champ) +
                                         QStringLiteral(" FROM ") + nomSur(table));
    // Starting at 1 gives an empty table, or one with nothing but empty values, a length the bar
    // accepts, since its range begins at 1. Values of 4 and 12 characters give 12.
    int plus = 1;
    if (rs.RecordCount() > 0)
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            plus = qMax(plus, int(rs.Fields(0).toString().size()));
    return plus;
}

// The length must be at least that of the longest value and at most 255; in the window the range
// of A_champ sees to it, another caller has to check it. As ADD COLUMN appends, the field ends up
// last in the table, after coltemp, and restaurercoltemp relies on that order.
void recreerchamp(dao::Database &db, const QString &table, const QString &champ, int longueur) {
    const QString t = nomSur(table), f = nomSur(champ);
    const QString alter = QStringLiteral("ALTER TABLE ") + t;
    dao::enTransaction(db, [&] {
        etape(db, 1, alter + QStringLiteral(" ADD COLUMN coltemp TEXT(255)"));
        etape(db, 2, QStringLiteral("UPDATE ") + t + QStringLiteral(" SET coltemp=") + f);
        // The old field goes only once its values are in coltemp, and it has to go before step 4
        // can add a field of the same name.
        etape(db, 3, alter + QStringLiteral(" DROP COLUMN ") + f);
        etape(db, 4,
              alter + QStringLiteral(" ADD COLUMN ") + f + QStringLiteral(" TEXT") +
                  QLatin1Char('(') + vb::Str(longueur) + QLatin1Char(')'));
        etape(db, 5,
              QStringLiteral("UPDATE ") + t + QStringLiteral(" SET ") + f +
                  QStringLiteral("=coltemp"));
        etape(db, 6, alter + QStringLiteral(" DROP COLUMN coltemp"));
    });
}

// Deduces from the field order where the change stopped. With coltemp at position 8, a listed
// field at 3 was not yet dropped, and coltemp is simply removed; a field that is absent was
// dropped and not added again; a field at 9 was added again and may lack values. Errors of type
// Erreur end here as an empty result, so the callers need no handling of their own for them.
QString restaurercoltemp(dao::Database &db, const QString &table) {
    try {
        const dao::TableDef def = db.TableDefs(table);
        const int ici = indexChamp(def, Coltemp);
        if (ici < 0)
            return {};
        QStringList manquants, refaits;
        for (const QString &c : champsmodifiables(table)) {
            const int i = indexChamp(def, c);
            if (i < 0)
                manquants << c;
            else if (i > ici)
                refaits << c; // re-created by the interrupted change, maybe not refilled
        }
        // coltemp holds the values of a single field. With two candidates nothing tells which one
        // they belong to, so the column is kept rather than copied into the wrong field.
        if (manquants.size() + refaits.size() > 1) {
            qCWarning(lc) << "coltemp gardé: champ incertain" << table << manquants << refaits;
            return {};
        }
        const QString t = nomSur(table);
        QString champ;
        // Restoring and dropping share one transaction: if the copy fails, coltemp must still be
        // there for the next attempt.
        dao::enTransaction(db, [&] {
            if (!manquants.isEmpty()) {
                champ = manquants.first();
                // The declared length of the lost field is not known here, so it takes 255, the
                // longest allowed, which holds whatever coltemp contains.
                db.Execute(QStringLiteral("ALTER TABLE ") + t + QStringLiteral(" ADD COLUMN ") +
                           nomSur(champ) + QStringLiteral(" TEXT(255)"));
                db.Execute(QStringLiteral("UPDATE ") + t + QStringLiteral(" SET ") + nomSur(champ) +
                           QStringLiteral("=coltemp"));
            } else if (!refaits.isEmpty()) {
                champ = refaits.first();
                // Restricted to NULL so that values already present in the re-created field are
                // kept.
                db.Execute(QStringLiteral("UPDATE ") + t + QStringLiteral(" SET ") + nomSur(champ) +
                           QStringLiteral("=coltemp WHERE ") + nomSur(champ) +
                           QStringLiteral(" IS NULL"));
            }
            db.Execute(QStringLiteral("ALTER TABLE ") + t + QStringLiteral(" DROP COLUMN coltemp"));
        });
        if (!champ.isEmpty())
            qCInfo(lc) << "champ restauré depuis coltemp" << table << champ;
        return champ;
    } catch (const Erreur &e) {
        qCWarning(lc) << "coltemp non traité" << table << e.description() << e.detail();
        return {};
    }
}

// --- The window -----------------------------------------------------------------------------

Champs::Champs() : Fenetre(QStringLiteral("CHAMPS")) {
    setCaption(QStringLiteral("CHAMPS BASE DE DONNEES"));
    F_table = creer<QGroupBox>(QStringLiteral("F_table"), 120, 120, 2535, 1095);
    F_table->setTitle(QStringLiteral("Table"));
    // Both buttons have F_table as parent: that makes them exclusive of each other, and their
    // positions count from the frame's corner.
    O_photo = new QRadioButton(QStringLiteral("Photos"), F_table);
    nommer(O_photo, QStringLiteral("O_photo"));
    placer(O_photo, 240, 330, 2055, 300);
    O_person = new QRadioButton(QStringLiteral("Personnages"), F_table);
    nommer(O_person, QStringLiteral("O_person"));
    placer(O_person, 240, 690, 2055, 300);
    E_champ = creer<QLabel>(QStringLiteral("E_champ"), 120, 1335, 2535, 255);
    E_champ->setText(QStringLiteral("Champ"));
    L_champ = creer<QListWidget>(QStringLiteral("L_champ"), 120, 1590, 2535, 2160);
    etiqueter(L_champ, E_champ);
    E_nomchamp = creer<QLabel>(QStringLiteral("E_nomchamp"), 2880, 120, 6495, 300);
    E_champmin = creer<QLabel>(QStringLiteral("E_champmin"), 2880, 540, 600, 255);
    E_champmin->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    A_champ = creer<QScrollBar>(QStringLiteral("A_champ"), 3600, 540, 5055, 255);
    A_champ->setOrientation(Qt::Horizontal);
    A_champ->setRange(1, LongueurMax);
    A_champ->setPageStep(10);
    etiqueter(A_champ, QStringLiteral("Longueur du champ"));
    E_champmax = creer<QLabel>(QStringLiteral("E_champmax"), 8775, 540, 600, 255);
    E_champmax->setText(QString::number(LongueurMax));
    E_champval = creer<QLabel>(QStringLiteral("E_champval"), 5400, 840, 1455, 255);
    E_champval->setAlignment(Qt::AlignCenter);
    E_info = creer<QLabel>(QStringLiteral("E_info"), 2880, 1260, 6495, 1035);
    E_info->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    E_info->setWordWrap(true);
    E_bd = creer<QLabel>(QStringLiteral("E_bd"), 2880, 2400, 6495, 255);
    // The three buttons share one row and one size. With a width of 2055 and lefts of 2880, 5100
    // and 7320, the gaps are 165 and the last one ends at 9375, level with the labels above (2880
    // + 6495).
    const auto bouton = [this](const QString &nom, const QString &texte, int gauche) {
        auto *b = creer<QPushButton>(nom, gauche, 3255, 2055, 495);
        b->setText(texte);
        return b;
    };
    B_modif = bouton(QStringLiteral("B_modif"), QStringLiteral("MODIFIER"), 2880);
    B_doc = bouton(QStringLiteral("B_doc"), QStringLiteral("DOC"), 5100);
    B_fin = bouton(QStringLiteral("B_fin"), QStringLiteral("QUITTER"), 7320);
    // Connected to clicked, which setChecked does not emit, so the handlers can check their own
    // button without being called again.
    connect(O_photo, &QRadioButton::clicked, this, fin::garde([this] { O_photo_Click(); }));
    connect(O_person, &QRadioButton::clicked, this, fin::garde([this] { O_person_Click(); }));
    connect(L_champ, &QListWidget::itemClicked, this, fin::garde([this] { L_champ_Click(); }));
    // Connected after setRange, which moves the value from 0 to 1 and would otherwise already call
    // the handler.
    connect(A_champ, &QScrollBar::valueChanged, this, [this] { A_champ_Change(); });
    connect(B_modif, &QPushButton::clicked, this, fin::garde([this] { B_modif_Click(); }));
    connect(B_doc, &QPushButton::clicked, this, fin::garde([this] { B_doc_Click(); }));
    connect(B_fin, &QPushButton::clicked, this, fin::garde([this] { B_fin_Click(); }));
    Move(0, 0, 9615, 4290);
}

QString Champs::cheminbd() const {
    return basealbum::cheminBase(albumcourant.unitestock, albumcourant.nomalbum,
                                 albumcourant.nombd);
}

QString Champs::tablechoisie() const {
    return O_person->isChecked() ? QStringLiteral("personnages") : QStringLiteral("photos");
}

void Champs::Form_Load() {
    Move((ecran.largtwips - Width()) / 2, (ecran.hauttwips - Height()) / 2);
    D_photos.DatabaseName = cheminbd();
    // Has to come before the first display: a field missing after an interrupted change must be
    // back before its length is read.
    effcoltemp(QStringLiteral("photos"));
    if (paramedition().personnes)
        effcoltemp(QStringLiteral("personnages"));
    // The postcard edition has one table: no choice to offer.
    F_table->setVisible(paramedition().personnes);
    O_photo->setChecked(true);
    // Called directly because setChecked emits no clicked signal; this call fills the list and
    // shows the first field.
    O_photo_Click();
    if (formes::chargee(QStringLiteral("DEPART")))
        formes::forme(QStringLiteral("DEPART"))->Hide();
}

// Leaves cancel untouched, so the window does not oppose its closing. D_photos is closed after
// effcoltemp, which still refreshes it, and DEPART, hidden by Form_Load, is shown again if it is
// loaded.
void Champs::Form_Unload(int &cancel) {
    (void)cancel;
    effcoltemp(QStringLiteral("photos"));
    if (paramedition().personnes)
        effcoltemp(QStringLiteral("personnages"));
    D_photos.Close();
    if (formes::chargee(QStringLiteral("DEPART")))
        formes::forme(QStringLiteral("DEPART"))->Show();
}

void Champs::O_photo_Click() {
    O_photo->setChecked(true);
    D_photos.RecordSource = QStringLiteral("photos");
    listechamp();
}

void Champs::O_person_Click() {
    O_person->setChecked(true);
    D_photos.RecordSource = QStringLiteral("personnages");
    listechamp();
}

void Champs::listechamp() {
    L_champ->clear();
    L_champ->addItems(champsmodifiables(tablechoisie()));
    if (L_champ->count() > 0)
        choisirchamp(L_champ->item(0)->text());
}

// The match ignores case. A name that is not in the list changes nothing, and the display stays on
// the previous field. setCurrentItem does not emit itemClicked, hence the direct call to
// L_champ_Click.
void Champs::choisirchamp(const QString &champ) {
    const auto trouves = L_champ->findItems(champ, Qt::MatchFixedString);
    if (trouves.isEmpty())
        return;
    L_champ->setCurrentItem(trouves.first());
    L_champ_Click();
}

void Champs::L_champ_Click() {
    affichchamp();
}

void Champs::A_champ_Change() {
    E_champval->setText(QString::number(A_champ->value()));
}

void Champs::affichchamp() {
    const QString champ = L_champ->currentItem() ? L_champ->currentItem()->text() : QString();
    const bool personnes = O_person->isChecked();
    champmin(tablechoisie(), champ);
    E_nomchamp->setText(QStringLiteral("Champ ") + champ +
                        (personnes ? QStringLiteral(" de la table Personnages")
                                   : QStringLiteral(" de la table Photos")));
    qint64 taille = 0;
    try {
        taille = fichiers::FileLen(cheminbd());
    } catch (const Erreur &) {
        // A size that cannot be read shows as 0.
    }
    E_bd->setText(QStringLiteral("Base de données: ") +
                  vb::Format(double(taille), QStringLiteral("### ### ### ### ")) +
                  QStringLiteral(" octets"));
}

// Measures the field and sets the bar from the result. What cannot be read keeps the value 1, and
// the error is logged instead of stopping the display.
void Champs::champmin(const QString &table, const QString &champ) {
    int plus = 1, taille = 1;
    try {
        D_photos.RecordSource = table;
        D_photos.Refresh();
        plus = longueurmax(D_photos.Database(), table, champ);
        taille = basealbum::tailleChamp(D_photos.Database(), table, champ);
    } catch (const Erreur &e) {
        qCWarning(lc) << "champ illisible" << table << champ << e.description();
    }
    // The longest stored value becomes the lower limit, so a length that would cut a value cannot
    // be chosen. With a longest value of 42 and a declared length of 50, the bar runs from 42 to
    // 255 and stands at 50.
    A_champ->setMinimum(plus);
    A_champ->setValue(taille);
    // A bar whose value does not change emits no signal, so the label is refreshed here in any
    // case.
    A_champ_Change();
    E_champmin->setText(QString::number(plus));
    E_champmax->setText(QString::number(LongueurMax));
    texteinfo = QString::number(plus) +
                QStringLiteral(" est le plus grand nombre de caractères actuel du champ ") + champ +
                CR + QString::number(A_champ->value()) +
                QStringLiteral(" est le nombre de caractères possible actuel du champ ") + champ +
                CR + QString::number(LongueurMax) +
                QStringLiteral(" est le nombre de caractères possible par MODIFIER du champ ") +
                champ;
    E_info->setText(affichable(texteinfo));
}

void Champs::B_modif_Click() {
    const QString champ = L_champ->currentItem() ? L_champ->currentItem()->text() : QString();
    if (champ.isEmpty())
        return;
    if (!O_person->isChecked()) {
        modifchamp(QStringLiteral("Photos"), champ);
        return;
    }
    // Read before the change because modifPrenom selects Prenom, which sets the bar to that
    // field's own length.
    const int n = A_champ->value();
    if (modifchamp(QStringLiteral("Personnages"), champ) && champ == QLatin1String("Personnage"))
        modifPrenom(n);
}

// The first name takes the length chosen for the person's name, unless one of its values is
// longer: it is then left as it is, and the user told why.
void Champs::modifPrenom(int n) {
    // Selecting the field also measures it, so the minimum tested next is the longest Prenom. With
    // n at 60, a longest value of 70 stops here, while one of 12 lets the bar go to 60.
    choisirchamp(QStringLiteral("Prenom"));
    if (n < A_champ->minimum()) {
        MsgBox(QStringLiteral("Le champ Prenom comprend une valeur de ") +
                   QString::number(A_champ->minimum()) + QStringLiteral(" caractères:") + CR +
                   QStringLiteral("sa longueur n'est pas modifiée."),
               vbExclamation, QStringLiteral("MODIFICATION"));
        return;
    }
    A_champ->setValue(n);
    modifchamp(QStringLiteral("Personnages"), QStringLiteral("Prenom"));
}

// Takes the new length from the bar and refuses two cases before touching anything: a table
// without rows and a length equal to the current one. After a change or a failure affichchamp
// reads the field again, so the bar shows the length really declared.
bool Champs::modifchamp(const QString &table, const QString &champ) {
    const int n = A_champ->value();
    D_photos.RecordSource = table;
    D_photos.Refresh();
    if (D_photos.Recordset().RecordCount() == 0) {
        MsgBox(QStringLiteral("La table ") + table + QStringLiteral(" est vide.") + CR +
                   QStringLiteral("Pas de modification possible"),
               vbExclamation, QStringLiteral("TABLE VIDE"));
        return false;
    }
    if (basealbum::tailleChamp(D_photos.Database(), table, champ) == n) {
        MsgBox(QStringLiteral("Pas de modification du champ ") + champ + QLatin1Char('.'),
               vbExclamation, QStringLiteral("MODIFICATION"));
        return false;
    }
    pointeurSablier();
    // Gives up the rows D_photos holds on the table before a second connection alters it.
    liberer();
    try {
        // Declared inside the try block so that this connection is closed before the failure path
        // reads the table again, and before compactbd runs.
        dao::Database db(cheminbd());
        recreerchamp(db, table, champ, n);
    } catch (const Erreur &e) {
        qCWarning(lc) << "longueur non modifiée" << table << champ << e.description() << e.detail();
        D_photos.RecordSource = table;
        affichchamp();
        pointeurNormal();
        MsgBox(QStringLiteral("La longueur du champ ") + champ +
                   QStringLiteral(" n'a pas été modifiée.") + CR + e.description(),
               vbExclamation, QStringLiteral("MODIFICATION"));
        return false;
    }
    // The control must let go of the file while it is compacted; its DatabaseName and RecordSource
    // are set again afterwards for affichchamp.
    D_photos.Close();
    basealbum::compactbd(cheminbd());
    D_photos.DatabaseName = cheminbd();
    D_photos.RecordSource = table;
    affichchamp();
    pointeurNormal();
    MsgBox(QStringLiteral("La longueur du champ ") + champ + QStringLiteral(" a été modifiée."),
           vbExclamation, QStringLiteral("MODIFICATION"));
    return true;
}

void Champs::liberer() {
    D_photos.RecordSource.clear();
    try {
        D_photos.Refresh();
    } catch (const Erreur &) {
        // The source is cleared: nothing is read, a failure only means no rows to release.
    }
}

// Catches the failure to open the database, which restaurercoltemp cannot see, so that a missing
// or locked file does not prevent the window from loading or closing.
void Champs::effcoltemp(const QString &table) {
    liberer();
    try {
        dao::Database db(cheminbd());
        restaurercoltemp(db, table);
    } catch (const Erreur &e) {
        qCInfo(lc) << "coltemp non vérifié" << table << e.description();
    }
}

void Champs::B_doc_Click() {
    liaisons.rubrique = QStringLiteral("champs");
    formes::forme(QStringLiteral("DOC"))->Show();
}

void Champs::B_fin_Click() {
    Unload();
}

// Where the edition lacks champsbase the name CHAMPS is not registered here. The function given
// creates the window when it is called, not at registration.
void enregistrerFenetreChamps() {
    if (paramedition().champsbase)
        formes::enregistrer(QStringLiteral("CHAMPS"), [] { return new Champs; });
}

} // namespace album::entry
