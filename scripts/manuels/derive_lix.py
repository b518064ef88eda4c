# Derives sources/ntorvlix.txt from sources/ntorvnax.txt (run inside sources/); kept for reference,
# the derived source is edited and committed as it is.
import sys; sys.path.insert(0, __import__('os').path.dirname(__import__('os').path.abspath(__file__)))
from secs import sections, build
pre,secs=sections('ntorvnax.txt')
pre=pre.replace("@titre ALBUM PHOTOS","@titre ALBUM DE CARTES POSTALES").replace("Programme brivalon, album de photos avec registre des personnages","Programme brisomel, album de cartes postales classées par pays, lieu et détail")
plan=[("1.","1.",None,None),("2.","2.",None,None),("2.1","2.1",None,None),("2.2","2.2",None,"""Au premier démarrage, aucun album n'existe encore. Le programme affiche le message « AUCUN ALBUM SUR DISQUE DUR ». Répondez « Non » pour créer une structure d'album : la fenêtre « CREATION STRUCTURE » s'ouvre et propose de créer l'album de démonstration.
L'album de démonstration s'appelle DEMC1 (puis DEMC2, etc.), son titre est « DU MONDE ». Il comprend les classeurs classe01 et classe02, contenant respectivement 4 et 1 cartes, un commentaire texte, les miniatures et les photos d'accueil. Il permet d'essayer aussitôt la visualisation (« VISUALISATION ALBUM »), la saisie (« ACQUISITION DES PHOTOS ») et les utilitaires. Vous pourrez le supprimer plus tard par « CREER LA STRUCTURE DE L'ALBUM », bouton « SUPPRIMER ALBUM ».
Pour créer ensuite votre album personnel, suivez le chapitre [5.]."""),
("3.","3.",None,None),("4.","4.",None,None),("4.1","4.1",None,"""L'album est rangé sur une unité de stockage : un disque fixe ou amovible (lettres C: à H:). Le dossier de l'album contient les dossiers photos, miniatur, donnees, texte et accueil. Dans photos, miniatur et texte, chaque classeur a son sous-dossier. Les cartes sont des fichiers JPEG ; les miniatures sont faites automatiquement ; les commentaires texte sont au format RTF.
Un marqueur (dossier classbs à la racine de l'unité, fichier norvesil.txt) identifie l'album présent sur l'unité. Ne modifiez pas ces fichiers à la main."""),
("4.2","4.2",None,None),("4.3","4.3",None,"""Quand l'album n'est pas sur C:, la case « Sauvegarde » permet de recopier chaque écriture de l'album dans un dossier de même nom sur C: (cartes, miniatures, commentaires, base). Chaque suppression y est répétée. Cette copie protège l'album contre la panne de l'unité de stockage."""),
("5.","5.",None,None),("6.","6.",None,"""Le programme garde ses réglages dans le fichier torvelin.ini du dossier programme : la lettre de l'unité de stockage, le gamma d'affichage, la sauvegarde (oui ou non), l'année de début des barres d'années, le mode de sélection de la visualisation et le taux de compression JPEG. Le gamma d'affichage (de 10 à 300, 180 par défaut) se règle dans la fenêtre du scanner avec la barre « Gamma » ; il ne modifie jamais les fichiers, seulement leur affichage."""),
(None,"6.1","Le fichier de configuration","Une copie du fichier de configuration est rangée dans l'album et dans le dossier programme sous le nom de l'album ; elle est reprise quand vous changez d'album dans la fenêtre de structure."),
("6.3","6.2","L'assistant de configuration","""L'assistant de configuration s'ouvre par le bouton « CONFIG » de la fenêtre de saisie. Il reconstruit le fichier de configuration en trois étapes ; chaque clic sur « SUIVANT » valide une étape et active la suivante :
- Étape 1 : l'unité de stockage est affichée ; elle ne se change pas ici.
- Étape 2 : « Sauvegardes » : cochez la case pour recopier l'album sur C:. La case reste grisée quand l'album est lui-même sur C:.
- Étape 3 : « Année début » : première année proposée par les barres d'années (seuls les chiffres sont acceptés, sinon le message « ERREUR TEXTE » apparaît).
Après la troisième étape, cliquez « INSTALLER » pour écrire le fichier, puis « QUITTER ». « ANNULER » recommence à l'étape 1. Lors d'une première installation, le message « FICHIER DE CONFIGURATION INEXISTANT » rappelle qu'il faut aller jusqu'au bouton « INSTALLER » avant de pouvoir quitter."""),
("8.","7.","La saisie des cartes",None),("8.1","7.1","La fenêtre de saisie","""La fenêtre de saisie classe chaque carte par pays, lieu et détail, avec son année (qui peut être inconnue). Les listes « Pays », « Lieu » et « Détail » proposent les valeurs déjà présentes dans l'album, pour qu'un même pays soit toujours écrit de la même façon ; vous pouvez aussi taper une nouvelle valeur. On y trouve aussi la liste des cartes du classeur choisi, la liste des classeurs, la « Version » de l'album et la case « Info Photo ». La carte choisie s'affiche au centre ; la grille du bas montre sa ligne dans la base.
La grille de contrôle, à droite, compare pour chaque classeur le nombre de fichiers et le nombre de cartes enregistrées. S'il y a plus de cartes enregistrées que de fichiers, le programme propose de supprimer les lignes sans fichier ; s'il y a plus de fichiers que de lignes, cherchez les cartes non enregistrées et enregistrez-les."""),
("8.2","7.2","Enregistrer une carte","""- Choisissez le classeur, puis la carte. Une carte non encore enregistrée est signalée.
- Choisissez ou tapez le pays, le lieu et le détail, réglez l'année ou indiquez qu'elle est inconnue.
- Dans le cadre « Fonction », choisissez « Enregistrer » puis cliquez « OK ».
Pour corriger une carte déjà enregistrée, choisissez « Modifier » puis « OK ». « Supprimer » puis « OK » efface la carte, sa miniature et son commentaire après confirmation."""),
("8.3","7.3","Faire entrer de nouvelles cartes","""Le cadre « Source » choisit l'origine d'une nouvelle carte : « Scanner » (numérisation) ou « Ouvrir » (fichier image). Cliquez « OK » du cadre : la fenêtre « ACQUISITION PHOTOS » s'ouvre ([9.]). Le bouton « RETOUCHES » reprend une carte de l'album pour la corriger."""),
("8.4","7.4",None,None),
("9.","8.",None,None),("9.1","8.1",None,None),("9.2","8.2",None,None),("9.3","8.3",None,None),("9.4","8.4",None,None),("9.5","8.5",None,None),("9.6","8.6",None,None),
("10.","9.",None,None),("11.","10.",None,None),("12.","11.",None,None),
("12.1","11.1",None,None),("12.3","11.2",None,None),("12.5","11.3",None,"""La fenêtre « CHAMPS BASE DE DONNEES » modifie la longueur d'un champ texte de la table des cartes : choisissez le « Champ », tapez la nouvelle longueur et cliquez « MODIFIER ». La longueur peut être portée à 255 caractères ou réduite jusqu'à la longueur de la plus longue valeur enregistrée. La base est ensuite compactée."""),
("12.6","11.4",None,None),("12.7","11.5",None,"""La fenêtre des jaquettes compose la jaquette avant, faite de miniatures de cartes choisies pays par pays (une carte de chaque pays, puis une deuxième, et ainsi de suite, jusqu'à 132 cartes) sous le titre de l'album, et la jaquette arrière, qui donne la liste des pays avec le nombre de cartes de chacun, les totaux et les textes des tranches. Elle les imprime à leur taille réelle avec la notice d'installation. L'album ne doit pas compter plus de 132 pays (message « CREATION JAQUETTES INTERDITE »).
« AJUSTER » ouvre l'« AJUSTEMENT DES MARGES » : imprimez le carré de contrôle, mesurez à la règle les marges réelles et tapez-les en millimètres ; les décalages sont ensuite appliqués à chaque impression."""),
("12.4","11.6","Les textes de commentaires","""L'entrée « CREER LES TEXTES DE COMMENTAIRES » (ou le bouton « COMMENT » de la saisie) ouvre la fenêtre des commentaires. Choisissez le classeur puis la carte ; la grille indique les cartes qui ont déjà un texte, et une étiquette indique si la base enregistre un texte pour la carte choisie.
- Écrivez le texte (« POLICE » change la police ; « COUPER », « COPIER », « COLLER »), puis « ENREG STOCKAGE ». Un texte vidé puis enregistré supprime le commentaire.
- Source « Externe » ou « E_Mail » : textes reçus sur une disquette, un disque ou par e-mail de personnes qui consultent votre album ; les boutons de copie les placent dans l'album, « SUPPRIMER LE COMMENTAIRE E-MAIL » les écarte.
Les textes sont rangés dans le dossier texte de l'album (et sur C: si la sauvegarde est active)."""),
("12.8","11.7",None,None),
("14.","12.",None,None)]
refmap={"4.3":"4.3","5.":"5.","8.":"7.","9.":"8.","12.1":"11.1","12.3":"11.2","12.4":"11.6","12.5":"11.3","12.6":"11.4","12.7":"11.5","12.8":"11.7","8.2":"7.2","9.3":"8.3","9.4":"8.4","6.2":"6.","6.3":"6.2","4.2":"4.2","2.2":"2.2","11.":"10.","9.":"8."}
repl=[("Le programme brivalon permet de constituer, de conserver et de diffuser un album personnel de photos.","Le programme brisomel permet de constituer, de conserver et de diffuser un album de cartes postales."),
("Une base de données décrit chaque photo : classeur, nom, année, lieu, événement, personnages, type et numéro de disque. Un registre des personnages décrit les personnes qui figurent sur les photos, avec leur photo d'identité et un message vocal.","Une base de données décrit chaque carte : classeur, nom, pays, lieu, détail, année et numéro de disque."),
("la saisie des photos, le scanner et la retouche, les personnages, les commentaires,","la saisie des cartes, le scanner et la retouche, les textes de commentaires,"),
("(par exemple C:\\DEMP1)","(par exemple C:\\DEMC1)"),
("la case « Sauvegarde » active la copie sur C: ([13.1])","la case « Sauvegarde » active la copie sur C: ([4.3])"),
("Elle enregistre dans la base chaque photo des classeurs avec son lieu, son événement, ses personnages, son année et son type, et fait entrer de nouvelles photos par le scanner.","Elle enregistre dans la base chaque carte des classeurs avec son pays, son lieu, son détail et son année, et fait entrer de nouvelles cartes par le scanner."),
("La fenêtre de départ « CREATION ALBUM PHOTOS »","La fenêtre de départ « CREATION ALBUM CARTES POSTALES »"),
("- « RECUPERER UN ALBUM PHOTOS EXISTANT » : reconstruction de l'album à partir d'un CD/DVD, voir [12.2].\n",""),
("- « CREER DES COMMENTAIRES TEXTE ET AUDIO » : commentaires des photos","- « CREER LES TEXTES DE COMMENTAIRES » : textes des cartes"),
("- « TRANSFERER LA SAUVEGARDE » : présente seulement quand l'album est sur un disque amovible, voir [13.3].\n",""),
("Les entrées qui ont besoin de photos (visualisation, accueil, commentaires, champs, gravure, jaquettes, envoi) sont refusées avec le message « ALBUM VIDE » tant que l'album ne contient aucune photo.","Tant que l'album ne contient aucune carte, « VISUALISATION ALBUM », « MODIFIER CHAMPS BASE DE DONNEES » et « CREER LE CD/DVD » sont refusées avec le message « ALBUM VIDE » ; les photos d'accueil, les textes de commentaires et les jaquettes affichent le même avertissement puis s'ouvrent."),
("- Bouton « PERSONNAGES » : créez le registre des personnages ([7.]).\n",""),
("« BIENVENUE DANS L'ALBUM PHOTOS » et « DE »","« ALBUM DE CARTES POSTALES »"),
("- « PERSONNAGES » : registre des personnages ([7.]).\n",""),
("- « PERSONN » : registre des personnages ([7.]).\n",""),
("- « COMMENT » : commentaires de la photo choisie","- « COMMENT » : texte de commentaire de la carte choisie"),
("- « CONFIG » : assistant de configuration ([6.3])","- « CONFIG » : assistant de configuration ([6.2])"),
("- « QUITTER » : ferme la saisie ; la base est compactée si elle a été modifiée.","- « QUITTER » : ferme la saisie ; la base est compactée si elle a été modifiée."),
("« AJOUTER BRIVALON.ZIP »","le bouton d'ajout de l'archive"),
("recherche par années, personnages, lieux, événements et type","recherche par années, pays, lieux et détails"),
("la taille d'envoi, indiquez","la taille d'envoi, indiquez"),
("avec ses commentaires, à un destinataire","avec son commentaire texte, à un destinataire"),
("- « COLONNE TEXTE » ou « COLONNE AUDIO » : un album ancien a été mis à niveau pour recevoir des commentaires ; aucune action n'est nécessaire ([12.4]).","- « CREATION JAQUETTES INTERDITE » : l'album compte plus de 132 pays ; les jaquettes ne peuvent pas être composées ([12.7])."),
("« AUCUN ALBUM SUR DISQUE DUR » : aucun album n'a été trouvé.","« AUCUN ALBUM SUR DISQUE DUR » : aucun album n'a été trouvé."),
]
t=build(pre,secs,plan,refmap,repl)
t=t.replace("photos d'accueil","photos d'accueil")
open('ntorvlix.txt','w').write(t)
import re; print(re.findall(r"\[\?[^\]]*\]",t))
