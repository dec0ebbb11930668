const precache = /*PRECACHE*/{"version": "dev", "files": []}/*PRECACHE*/;
