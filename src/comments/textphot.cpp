// The viewer-side comment window: its controls at their places, what its load and closing do,
// the pointer on its lists, the burn panel's attachment and its registration.
#include "comments/textphot.h"

#include "comments/arbrevisu.h"
#include "comments/textcom.h"
#include "platform/dialogues.h"
#include "platform/terminer.h"
#include "shared/albumcourant.h"
#include "shared/configprog.h"
#include "shared/ecran.h"
#include "shared/fenphotos.h"
#include "shared/formes.h"
#include "shared/gravureencours.h"
#include "shared/paramedition.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace album::comments {

namespace {

Q_LOGGING_CATEGORY(lc, ALBUM_CATEGORY)

constexpr int LargeurFenetre = 11475;
constexpr int HauteurFenetre = 8580;
constexpr int Colonne = 6375;
constexpr int GaucheBloc = 2640;
constexpr int LargeurBloc = 3705;
constexpr int HauteurLigne = 195;
constexpr int Commandes = 8145;

const QColor Jaune(255, 255, 0);
const QColor VertClair(128, 255, 128);
const QColor JauneClair(255, 255, 192);
const QColor CyanClair(192, 255, 255);

void fond(QWidget *w, const QColor &c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

AttachePanneau &attache() {
    static AttachePanneau a;
    return a;
}

QString aideaudio() {
    return QStringList{
        QStringLiteral("Un commentaire audio peut etre associé à une photo ."),
        QStringLiteral("Ce commentaire(un seul par photo) peut etre au format WAV ou MP3."),
        QStringLiteral("Ce commentaire est enregistré sur le CDRom de commentaires"),
        QStringLiteral("  et sur la disquette de commentaires(si elle est en place)."),
        QStringLiteral("Si un commentaire est ajouté à un commentaire existant :"),
        QStringLiteral("  le commentaire existant est supprimé."),
        QStringLiteral("ENREGISTREMENT MICROPHONE ne peut créer que des commentaires WAV."),
        QStringLiteral("Un enregistrement MP3 doit etre créé extérieurement à l'application."),
        QString(),
        QString(38, QLatin1Char(' ')) + QStringLiteral("Voir aussi DOC 8.5"),
    }
        .join(QLatin1Char('\r'));
}

} // namespace

void enregistrerPanneauGravure(AttachePanneau a) {
    attache() = std::move(a);
}

Textphot::Textphot(QWidget *parent) : Fenetre(paramedition().fenetrecomvisu, parent) {
    QFont police(QStringLiteral("Arial"));
    police.setPixelSize(11);
    setFont(police);
    setStyleSheet(QStringLiteral(
        "QGroupBox { border: 1px solid #a0a0a0; border-radius: 2px; margin-top: 6px; }"
        "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; "
        "left: 6px; padding: 0 2px; }"
        "QGroupBox, QGroupBox QRadioButton, QGroupBox QPushButton { font-family: Arial; "
        "font-size: 11px; }"));
    construire();
    connecter();
}

Textphot::~Textphot() = default;

QLabel *Textphot::etiquette(const QString &nom, const QString &texte, int l, int t, int w, int h) {
    auto *e = creer<QLabel>(nom, l, t, w, h);
    e->setText(texte);
    return e;
}

QLabel *Textphot::champvaleur(const QString &nom, int l, int t, int w, int h) {
    auto *e = creer<QLabel>(nom, l, t, w, h);
    fond(e, JauneClair);
    e->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return e;
}

void Textphot::construire() {
    setCaption(QStringLiteral("ENREGISTREMENT DE TEXTES "));
    resize(pixels(LargeurFenetre), pixels(HauteurFenetre));
    construireListes();
    construireInfos();
    construireDroite();
    if (paramedition().commentairesaudio)
        construireAudio();
}

void Textphot::construireListes() {
    const ProfilTextcom &p = profiltextcom();
    E_repertoire = etiquette(QStringLiteral("E_repertoire"), p.legendeClasseur, 0, 0, 1305, 210);
    L_repertoire = creer<QListWidget>(QStringLiteral("L_repertoire"), 0, 225, 1305, 2865);
    fond(L_repertoire, Jaune);
    etiqueter(L_repertoire, E_repertoire);
    E_fichier = etiquette(QStringLiteral("E_fichier"), QStringLiteral("Photo"), 1305, 0, 1305, 210);
    L_fichier = creer<QListWidget>(QStringLiteral("L_fichier"), 1305, 225, 1305, 2865);
    fond(L_fichier, VertClair);
    etiqueter(L_fichier, E_fichier);
    for (QListWidget *l : {L_repertoire, L_fichier}) {
        l->setSelectionMode(QAbstractItemView::SingleSelection);
        l->viewport()->installEventFilter(this);
    }
    const auto option = [this](QGroupBox *cadre, const QString &nom, const QString &texte, int l,
                               int w) {
        auto *o = new QRadioButton(texte, cadre);
        nommer(o, nom);
        placer(o, l, 240, w, 225);
        return o;
    };
    if (paramedition().commentairesaudio) {
        F_comment = creer<QGroupBox>(QStringLiteral("F_comment"), GaucheBloc, 0, LargeurBloc, 510);
        F_comment->setTitle(QStringLiteral("Commentaire"));
        O_texte = option(F_comment, QStringLiteral("O_texte"), QStringLiteral("Texte"), 120, 1500);
        O_audio = option(F_comment, QStringLiteral("O_audio"), QStringLiteral("Audio"), 1860, 1500);
    }
    F_texte = creer<QGroupBox>(QStringLiteral("F_texte"), GaucheBloc, 540, LargeurBloc, 510);
    F_texte->setTitle(QStringLiteral("Affichage texte"));
    O_cdrom = option(F_texte, QStringLiteral("O_cdrom"), QStringLiteral("CDRom"), 120, 1140);
    O_disque = option(F_texte, QStringLiteral("O_disque"), QStringLiteral("Disque"), 1320, 1140);
    O_disket = option(F_texte, QStringLiteral("O_disket"), QStringLiteral("Disquette"), 2520, 1140);
    O_cdrom->installEventFilter(this);
    O_disque->installEventFilter(this);
    const auto bouton = [this](const QString &nom, const QString &texte, int t) {
        auto *b = creer<QPushButton>(nom, GaucheBloc, t, LargeurBloc, 300);
        b->setText(texte);
        b->setEnabled(false);
        return b;
    };
    B_supp = bouton(QStringLiteral("B_supp"), QStringLiteral("SUPPRIMER"), 1095);
    B_mail = bouton(QStringLiteral("B_mail"), QStringLiteral("ENVOYER E-MAIL"), 1410);
    B_grav = bouton(QStringLiteral("B_grav"), QStringLiteral("GRAVER LE CD DE COMMENTAIRES"), 1725);
}

void Textphot::construireInfos() {
    const ProfilTextcom &p = profiltextcom();
    const int places[2][3] = {{GaucheBloc, 585, 690}, {GaucheBloc + 1365, 480, 1860}};
    for (int i = 0; i < p.bloc.size() && i < 2; ++i) {
        const ChampInfo &c = p.bloc[i];
        etiquette(QStringLiteral("E_") + c.champ, c.legende, places[i][0], 2070, places[i][1],
                  HauteurLigne);
        auto *v = champvaleur(QStringLiteral("T_") + c.champ, places[i][0] + places[i][1], 2070,
                              places[i][2], HauteurLigne);
        etiqueter(v, c.legende);
        valeurs_.insert(c.champ, v);
    }
    etiquette(QStringLiteral("E_format"), QStringLiteral("Format(pixels)"), GaucheBloc, 2280, 1140,
              HauteurLigne);
    T_format = champvaleur(QStringLiteral("T_format"), GaucheBloc + 1155, 2280, 1080, HauteurLigne);
    etiqueter(T_format, QStringLiteral("Format(pixels)"));
    valeurs_.insert(QStringLiteral("pixels"), T_format);
    E_couleur =
        champvaleur(QStringLiteral("E_couleur"), GaucheBloc + 2325, 2280, 1380, HauteurLigne);
    E_couleur->setText(QStringLiteral("Couleur:"));
    const int moitie = (LargeurBloc - 45) / 2;
    E_textecdr = champvaleur(QStringLiteral("E_textecdr"), GaucheBloc, 2490, moitie, HauteurLigne);
    E_textecdr->setText(QStringLiteral("Texte CDRom:"));
    if (paramedition().commentairesaudio) {
        E_audiocdr = champvaleur(QStringLiteral("E_audiocdr"), GaucheBloc + moitie + 45, 2490,
                                 moitie, HauteurLigne);
        E_audiocdr->setText(QStringLiteral("Audio CDRom:"));
    }
    E_mail = etiquette(QStringLiteral("E_mail"), QString(), GaucheBloc, 2715, LargeurBloc, 420);
    fond(E_mail, CyanClair);
    E_mail->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    E_mail->hide();
    for (int i = 0; i < p.lignes.size(); ++i) {
        const ChampInfo &c = p.lignes[i];
        const int t = 3195 + i * HauteurLigne;
        etiquette(QStringLiteral("E_") + c.champ, c.legende, 0, t, 1185, HauteurLigne);
        auto *v = champvaleur(QStringLiteral("T_") + c.champ, 1200, t, 5175, HauteurLigne);
        etiqueter(v, c.legende);
        valeurs_.insert(c.champ, v);
    }
    L_photo = creer<ImageControl>(QStringLiteral("L_photo"), 0, 3810, Colonne, 4335);
    etiqueter(L_photo, QStringLiteral("Photo choisie"));
    L_photo->hide();
    auto *commandes = creer<QGroupBox>(QStringLiteral("F_commande"), 0, Commandes, Colonne, 435);
    B_finperson = new QPushButton(QStringLiteral("QUITTER"), commandes);
    nommer(B_finperson, QStringLiteral("B_finperson"));
    placer(B_finperson, 60, 75, 1575, 300);
    B_doc = new QPushButton(QStringLiteral("DOC"), commandes);
    nommer(B_doc, QStringLiteral("B_doc"));
    placer(B_doc, 4740, 75, 1575, 300);
}

void Textphot::construireDroite() {
    E_text = creer<QLabel>(QStringLiteral("E_text"), Colonne, 0, 5100, 195);
    fond(E_text, Jaune);
    T_texte = creer<BoiteTexte>(QStringLiteral("T_texte"), Colonne, 210, 5100, Commandes - 210);
    etiqueter(T_texte, QStringLiteral("Texte du commentaire"));
    T_texte->setLocked(true);
    T_clpbd = creer<TexteRiche>(QStringLiteral("T_clpbd"), 0, 0, 15, 15);
    F_traitext = creer<QGroupBox>(QStringLiteral("F_traitext"), Colonne, Commandes, 5100, 435);
    const auto bouton = [this](const QString &nom, const QString &texte, int l, int w) {
        auto *b = new QPushButton(texte, F_traitext);
        nommer(b, nom);
        placer(b, l, 75, w, 300);
        return b;
    };
    B_okperson = bouton(QStringLiteral("B_okperson"), QStringLiteral("ENREGISTRER"), 45, 1575);
    B_police = bouton(QStringLiteral("B_police"), QStringLiteral("POLICE"), 1650, 840);
    B_couper = bouton(QStringLiteral("B_couper"), QStringLiteral("COUPER"), 2505, 840);
    B_copier = bouton(QStringLiteral("B_copier"), QStringLiteral("COPIER"), 3360, 840);
    B_coller = bouton(QStringLiteral("B_coller"), QStringLiteral("COLLER"), 4215, 840);
    B_okperson->setEnabled(false);
    editeur = new EditeurTexte(this, {T_texte, T_clpbd, B_couper, B_copier, B_coller, B_police});
    editeur->actif = [this] { return !panneaugravure; };
}

void Textphot::construireAudio() {
    F_audio = new CadreAudio(this);
    F_audio->setTitle(QStringLiteral("Enregistrement audio"));
    Fenetre::placer(F_audio, Colonne, 6120, 5100, 2100);
    F_audio->hide();
    E_audio = creer<QLabel>(QStringLiteral("E_audio"), Colonne, 3720, 5100, 2400);
    E_audio->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    E_audio->setWordWrap(true);
    E_audio->hide();
}

void Textphot::connecter() {
    const auto relier = [this](auto *emetteur, auto signal, auto action) {
        connect(emetteur, signal, this, fin::garde(action));
    };
    relier(B_finperson, &QPushButton::clicked, [this] { B_finperson_Click(); });
    relier(B_doc, &QPushButton::clicked, [this] { B_doc_Click(); });
    relier(B_okperson, &QPushButton::clicked, [this] { B_okperson_Click(); });
    relier(B_supp, &QPushButton::clicked, [this] { B_supp_Click(); });
    relier(B_mail, &QPushButton::clicked, [this] { B_mail_Click(); });
    relier(L_repertoire, &QListWidget::currentRowChanged, [this] { L_repertoire_Click(); });
    const auto option = [&](QRadioButton *o, void (Textphot::*clic)()) {
        if (o)
            relier(o, &QRadioButton::toggled, [this, o, clic] {
                if (o->isChecked())
                    (this->*clic)();
            });
    };
    option(O_cdrom, &Textphot::O_cdrom_Click);
    option(O_disque, &Textphot::O_disque_Click);
    option(O_disket, &Textphot::O_disket_Click);
    option(O_texte, &Textphot::O_texte_Click);
    option(O_audio, &Textphot::O_audio_Click);
    if (F_audio)
        connecterAudio();
}

void Textphot::placeraudio() {
    if (!F_audio)
        return;
    E_audio->setText(dialogues::lignes(aideaudio()));
    const int haut = Height() - F_audio->disposition().hauteurCadre - 360 - ecran.corrhaut;
    placer(F_audio, Colonne, haut, 5100, F_audio->disposition().hauteurCadre);
    placer(E_audio, Colonne, haut - 2400, 5100, 2400);
}

// --- Load and closing ------------------------------------------------------------------------

void Textphot::Form_Load() {
    Move((ecran.largtwips - Width()) / 2, (ecran.hauttwips - Height()) / 2 - ecran.corrhaut);
    D_person.DatabaseName = albumcourant.chembd;
    D_person.RecordSource = QStringLiteral("photos");
    try {
        D_person.Refresh();
    } catch (const Erreur &e) {
        qCWarning(lc) << "base de l'album non ouverte" << albumcourant.chembd << e.description();
    }
    L_photo->imggamma(configprog.gamma);
    choisiroption(O_cdrom);
    if (O_texte)
        choisiroption(O_texte);
    else
        O_texte_Click();
    photoaffichee = false;
    annulchoix = false;
    photocourante.clear();
    classeurcourant.clear();
    identdisket();
    versionarbre(albumcourant.numversion);
    reptextaudio();
    placeraudio();
    if (attache())
        attache()(*this);
    rechmail();
    E_mail->setText(QStringLiteral("Ce commentaire sera envoyé à: .\n") + adressemail);
}

// Whatever closes the window (QUITTER after its guard, its close box after the same guard, the
// viewer closing): the sound stops,
// the current image is forgotten, the database is released.
void Textphot::Form_Unload(int &cancel) {
    if (gravureencours::refuser()) { // the panel's burn would be abandoned half written
        cancel = 1;
        return;
    }
    if (photoaffichee && editeur->textemodif) { // the window's own close box
        veriftexte();
        if (annulchoix) {
            cancel = 1;
            restaurerlistes();
            return;
        }
    }
    if (F_audio) {
        if (!F_audio->etat.pretEnreg)
            B_enregaudio_Click(); // a recording running is put in place, not lost
        F_audio->fermer();
    }
    fenphotos.fichcourant.clear();
    D_person.Close();
}

// --- Pointer on the lists ----------------------------------------------------------------------

bool Textphot::eventFilter(QObject *objet, QEvent *evenement) {
    const auto t = evenement->type();
    if ((objet == O_cdrom || objet == O_disque) && t == QEvent::MouseButtonPress && !panneaugravure)
        fin::executer([this] { identdisket(); });
    const bool souris = t == QEvent::MouseButtonPress || t == QEvent::MouseButtonDblClick ||
                        t == QEvent::MouseMove || t == QEvent::MouseButtonRelease;
    if (souris && objet == L_repertoire->viewport()) {
        if (L_repertoire->isEnabled())
            sourisclasseur(evenement);
        return true;
    }
    if (souris && objet == L_fichier->viewport()) {
        if (L_fichier->isEnabled())
            sourisfichier(evenement);
        return true;
    }
    return Fenetre::eventFilter(objet, evenement);
}

void Textphot::sourisclasseur(QEvent *e) {
    const auto t = e->type();
    if (t != QEvent::MouseButtonPress && t != QEvent::MouseButtonDblClick)
        return;
    QListWidgetItem *element =
        L_repertoire->itemAt(static_cast<QMouseEvent *>(e)->position().toPoint());
    if (!element || panneaugravure)
        return;
    fin::executer([this, element] {
        {
            const QSignalBlocker b(L_repertoire);
            L_repertoire->setCurrentItem(element);
            element->setSelected(true);
        }
        L_repertoire_Click();
    });
}

void Textphot::sourisfichier(QEvent *e) {
    const auto t = e->type();
    auto *souris = static_cast<QMouseEvent *>(e);
    const auto pointee = [this, souris] {
        QListWidgetItem *element = L_fichier->itemAt(souris->position().toPoint());
        if (element && !(element == L_fichier->currentItem() && element->isSelected())) {
            const QSignalBlocker b(L_fichier);
            L_fichier->setCurrentItem(element);
            element->setSelected(true);
        }
    };
    if (panneaugravure)
        return;
    if (t == QEvent::MouseButtonPress || t == QEvent::MouseButtonDblClick) {
        fin::executer([this, pointee] {
            pressionperdue_ = false;
            questionposee_ = false;
            pointee();
            L_fichier_MouseDown();
            pressionperdue_ = questionposee_;
        });
    } else if (t == QEvent::MouseMove) {
        if (souris->buttons() == Qt::NoButton || pressionperdue_ || !listeappuyee)
            return;
        fin::executer([this, pointee] {
            pointee();
            L_fichier_MouseMove();
        });
    } else if (t == QEvent::MouseButtonRelease) {
        if (pressionperdue_) {
            pressionperdue_ = false;
            listeappuyee = false;
            return;
        }
        fin::executer([this] { L_fichier_MouseUp(); });
    }
}

// --- Helpers -----------------------------------------------------------------------------------

QString Textphot::source() const {
    if (O_disque->isChecked())
        return QStringLiteral("Disque");
    if (O_disket->isChecked())
        return QStringLiteral("Disquette");
    return QStringLiteral("CDRom");
}

QString Textphot::classeur() const {
    const QListWidgetItem *e = L_repertoire->currentItem();
    return (e && e->isSelected()) ? e->text() : QString();
}

QString Textphot::photo() const {
    const QListWidgetItem *e = L_fichier->currentItem();
    return (e && e->isSelected()) ? e->text() : QString();
}

void Textphot::selectionner(QListWidget *liste, const QString &texte) {
    Textcom::selectionner(liste, texte);
}

void Textphot::choisiroption(QRadioButton *o) {
    if (!o || o->isChecked())
        return;
    {
        const QSignalBlocker b(o);
        o->setChecked(true);
    }
    if (o == O_cdrom)
        O_cdrom_Click();
    else if (o == O_disque)
        O_disque_Click();
    else if (o == O_disket)
        O_disket_Click();
    else if (o == O_texte)
        O_texte_Click();
    else if (o == O_audio)
        O_audio_Click();
}

void Textphot::couleurstatut(const QColor &couleur, const QString &texte) {
    fond(E_text, couleur);
    QPalette p = E_text->palette();
    p.setColor(QPalette::WindowText, QColor(0, 0, 0));
    E_text->setPalette(p);
    E_text->setText(texte);
}

void enregistrerFenetreTextphot() {
    const QString nom = paramedition().fenetrecomvisu;
    if (!nom.isEmpty())
        formes::enregistrer(nom, [] { return new Textphot; });
}

} // namespace album::comments
