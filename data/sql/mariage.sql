-- Template of the wedding album database (briquane): photos only; `cdromid` holds the whole
-- version number 1 to 99. Same conventions as toto.sql.

CREATE TABLE photos (
    compteur INTEGER PRIMARY KEY AUTOINCREMENT,
    repertoire TEXT(8) COLLATE NOCASE,
    fichier TEXT(50) COLLATE NOCASE UNIQUE,
    pixels TEXT(20) COLLATE NOCASE,
    taillemem INTEGER,
    color BOOLEAN NOT NULL DEFAULT 0,
    cdromid REAL,
    texte BOOLEAN NOT NULL DEFAULT 0,
    audio BOOLEAN NOT NULL DEFAULT 0
);
