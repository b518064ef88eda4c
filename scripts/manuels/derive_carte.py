# Derives sources/ncarte.txt from sources/nphoto.txt (run inside sources/); kept for reference,
# the derived source is edited and committed as it is.
import re
s=open('nphoto.txt').read()
R=[("@titre ALBUM PHOTOS","@titre ALBUM DE CARTES POSTALES"),
("Programme brivalon, consultation d'un album de photos","Programme brisomel, consultation d'un album de cartes postales"),
("consulter un album de photos","consulter un album de cartes postales (chaque carte est une photo de l'album)"),
("« BIENVENUE DANS L'ALBUM PHOTOS », le titre de l'album","« ALBUM DE CARTES POSTALES », le titre de l'album"),
("classeur, photo, année, lieu, événement, personnages, disque. La couleur d'une ligne indique le type de la photo.","classeur, carte, pays, lieu, détail, année, disque."),
("une marque (T) ou (A) signale un commentaire texte ou audio","une marque (T) signale un commentaire texte"),
(" et le commentaire audio est joué, sauf si la case « Muet » est cochée",""),
(", en attendant la fin du commentaire audio",""),
(" La case « Muet » coupe le son des commentaires.",""),
("écrivez le texte ou enregistrez un commentaire audio, puis","écrivez le texte, puis"),
("les commentaires texte et audio de la photo peuvent être joints","le commentaire texte de la carte peut être joint"),
]
for a,b in R:
    assert a in s, a; s=s.replace(a,b)
s=re.sub(r"# 4\. Les fenêtres de la visualisation\n(.*\n)*?(?=# 5\.)","",s)
s=re.sub(r"## 5\.5 Les personnages\n(.*\n)*?(?=# 6\.)","",s)
a=s.index("## 5.1 Les critères"); b=s.index("## 5.2 Le tableau")
s=s[:a]+"""## 5.1 Les critères
- Années : les deux barres fixent l'année la plus ancienne et la plus récente des cartes recherchées.
- « Pays », « Lieu », « Détail » : un clic sur une valeur la choisit ou la retire ; plusieurs choix sont possibles dans chaque liste. Un clic sur le titre d'une liste efface ses choix.
- « Espace de recherche » : « Total » cherche dans tout l'album ; l'autre option limite la recherche aux cartes du disque ou de l'unité en cours.
- « Trier par » : choisissez l'ordre de présentation des cartes trouvées.
Cliquez « RECHERCHE ». Le titre de la fenêtre rappelle les critères et le nombre de cartes trouvées.
"""+s[b:]
def nn(x):
    p=x.split('.'); n=int(p[0]); n=n-1 if n>=5 else n
    return str(n)+'.'+p[1]
s=re.sub(r"(?m)^(#{1,2}) (\d+\.\d*) ",lambda m:m.group(1)+" "+nn(m.group(2))+" ",s)
s=re.sub(r"\[(\d+\.\d*)\]",lambda m:"["+nn(m.group(1))+"]",s)
open('ncarte.txt','w').write(s)
s=open('ncarte.txt').read()
a=s.index("## 5.4 Les effets et les yeux rouges"); b=s.index("## 5.5 Le diaporama")
s=s[:a]+s[b:]
s=s.replace("## 5.5 Le diaporama","## 5.4 Le diaporama").replace("## 5.6 Quitter l'affichage","## 5.5 Quitter l'affichage")
s=s.replace("## 7.1 Lire et écouter un commentaire","## 7.1 Lire un commentaire")
s=s.replace("(adjustments et effets compris)","(réglages compris)").replace("(réglages et effets compris)","(réglages compris)")
s=s.replace("Le titre du cadre décrit la photo sous la souris.","Le titre du cadre indique l'année, le pays, le lieu et le détail de la carte sous la souris.")
open('ncarte.txt','w').write(s)
s=open('ncarte.txt').read()
s=s.replace("une à une ([5.5])","une à une ([5.4])")
open('ncarte.txt','w').write(s)
