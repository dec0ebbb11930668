// The bare page the title page's first frame is measured against (run.mjs, lighthouse.mjs).
import { copyFileSync, mkdirSync, mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { site } from '../../web/tests/browser/harness.mjs';

// The bare page: what the title page shows as text and photograph, and nothing else: its nine
// texts (the menu's four and the title's five) in the same typeface, weight and size, and the
// microscope's photograph, as plain HTML with one inline style (no script, no stylesheet to
// fetch, no positions, no other picture).
export function bareSite() {
    const dir = mkdtempSync(join(tmpdir(), 'newton-bare-'));
    mkdirSync(join(dir, 'pictures'));
    mkdirSync(join(dir, 'fonts'));
    copyFileSync(join(site, 'pictures/microscope.jpg'), join(dir, 'pictures/microscope.jpg'));
    for (const face of ['lab26-sans.woff2', 'lab26-sans-bold.woff2']) {
        copyFileSync(join(site, 'fonts', face), join(dir, 'fonts', face));
    }
    writeFileSync(join(dir, 'index.html'), `<!DOCTYPE html>
<html lang="ru">
<head><meta charset="utf-8"><title>Лабораторная работа №26</title>
<style>
@font-face { font-family: "Lab26 Sans"; src: url("fonts/lab26-sans.woff2") format("woff2"); font-weight: 400; font-display: swap; }
@font-face { font-family: "Lab26 Sans"; src: url("fonts/lab26-sans-bold.woff2") format("woff2"); font-weight: 700; font-display: swap; }
body { font: 700 13px "Lab26 Sans", "PT Sans", "Liberation Sans", sans-serif; }
.menu { font-size: 16px; }
</style>
</head>
<body>
<div class="menu">Методические указания</div>
<div class="menu">Приступить к работе</div>
<div class="menu">Форма отчета</div>
<div class="menu">Выход</div>
<div>ВЕЛОРСК</div>
<div>Кафедра физики</div>
<div>Лабораторная работа №26</div>
<div>''Определение длины волны света</div>
<div>при помощи колец Ньютона''</div>
<img src="pictures/microscope.jpg" width="480" height="370" alt="">
</body>
</html>
`);
    return dir;
}

