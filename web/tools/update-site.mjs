// Seals the browser edition's site folder, when it is built and again after any file of it is
// changed (a corrected data/metod.pdf, say):
//  - writes into its service worker (sw.js, between its two /*PRECACHE*/ marks) the list of
//    the files the page may need offline, each with the SHA-256 of its bytes, and a version
//    from them: a browser installs the changed site as a new version, and keeps only files
//    whose bytes match the list;
//  - writes beside each text file its compressed twins, name.br and name.gz, for servers that
//    send them to browsers that accept them (a twin that would be no smaller is left out).
// Node's own modules only; it rewrites only what changed.
//
//   node update-site.mjs [<site-dir>] [--program-version <x.y.z>]
//
// <site-dir> is the folder this script lies in unless given. The program's version is kept
// from the list already there unless given (the build gives it).
import { createHash } from 'node:crypto';
import { readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { dirname, extname, join, relative, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, constants as zlib, gzipSync } from 'node:zlib';

// Files at the top of the site that the page does not need: the worker itself, this script and
// the note for the staff. Names starting with a dot (a server's .htaccess) are left out too.
const kNotKept = new Set(['sw.js', 'update-site.mjs', 'README.txt']);
const kText = new Set(['.html', '.js', '.mjs', '.css', '.svg', '.json', '.webmanifest', '.txt', '.wasm']);
const kTwins = ['.br', '.gz'];
const kMark = '/*PRECACHE*/';

function fail(message) {
    console.error(`update-site: ${message}`);
    process.exit(1);
}

const args = process.argv.slice(2);
let program = null;
const versionAt = args.indexOf('--program-version');
if (versionAt >= 0) {
    program = args[versionAt + 1];
    if (!/^[0-9A-Za-z.+~-]+$/.test(program ?? '')) fail('--program-version takes a version such as 1.0.0');
    args.splice(versionAt, 2);
}
if (args.length > 1 || args.some((a) => a.startsWith('-'))) {
    fail('usage: node update-site.mjs [<site-dir>] [--program-version <x.y.z>]');
}
const site = args[0] ?? dirname(fileURLToPath(import.meta.url));

// Every regular file under the site, as '/'-separated paths relative to it, sorted.
function filesUnder(dir) {
    const found = [];
    for (const entry of readdirSync(dir, { withFileTypes: true })) {
        if (entry.name.startsWith('.')) continue;
        const path = join(dir, entry.name);
        if (entry.isDirectory()) found.push(...filesUnder(path));
        else if (entry.isFile()) found.push(relative(site, path).split(sep).join('/'));
    }
    return found.sort();
}

// Writes `bytes` to `path` unless it holds them already (its time then stays, and so does the
// validator a server derives from it).
function writeIfChanged(path, bytes) {
    try {
        if (readFileSync(path).equals(bytes)) return false;
    } catch {
        // not there yet
    }
    writeFileSync(path, bytes);
    return true;
}

const sha256 = (bytes) => createHash('sha256').update(bytes).digest('base64');

const workerPath = join(site, 'sw.js');
let worker;
try {
    worker = readFileSync(workerPath, 'utf8');
} catch {
    fail(`${workerPath} not found: is ${site} the site's folder?`);
}
const [before, listed, after, ...rest] = worker.split(kMark);
if (after === undefined || rest.length > 0) fail(`${workerPath} has no ${kMark} ... ${kMark} to fill in`);
if (program === null) {
    try {
        program = JSON.parse(listed).program;
    } catch {
        // below
    }
    if (typeof program !== 'string' || program === 'dev') fail('the program version is not in sw.js yet: give --program-version');
}

const all = filesUnder(site);
const isTwin = (path) => kTwins.includes(extname(path));
const kept = all.filter((path) => !isTwin(path) && !kNotKept.has(path));
if (!kept.includes('index.html')) fail(`${site} has no index.html`);

// The list, and a version from it and from the worker's own code.
const files = {};
for (const path of kept) files[path] = sha256(readFileSync(join(site, path)));
const digest = createHash('sha256').update(before).update(after);
for (const path of kept) digest.update(`${path}\0${files[path]}\0`);
const listing = {
    program,
    version: `${program}-${digest.digest('hex').slice(0, 12)}`,
    // The folder's own address is the page.
    files: { './': files['index.html'], ...files },
};
const workerChanged = writeIfChanged(workerPath, Buffer.from(before + kMark + JSON.stringify(listing) + kMark + after));

// The twins: of every text file the site serves (the worker among them), none of others.
const texts = all.filter((path) => !isTwin(path) && kText.has(extname(path)) && path !== 'update-site.mjs' && path !== 'README.txt');
let written = 0;
let removed = 0;
for (const path of texts) {
    const bytes = readFileSync(join(site, path));
    const twins = {
        '.br': brotliCompressSync(bytes, {
            params: {
                [zlib.BROTLI_PARAM_QUALITY]: zlib.BROTLI_MAX_QUALITY,
                [zlib.BROTLI_PARAM_MODE]: extname(path) === '.wasm' ? zlib.BROTLI_MODE_GENERIC : zlib.BROTLI_MODE_TEXT,
                [zlib.BROTLI_PARAM_SIZE_HINT]: bytes.length,
            },
        }),
        '.gz': gzipSync(bytes, { level: zlib.Z_BEST_COMPRESSION }),
    };
    for (const [suffix, packed] of Object.entries(twins)) {
        const twin = join(site, path + suffix);
        if (packed.length < bytes.length) {
            if (writeIfChanged(twin, packed)) ++written;
        } else if (all.includes(path + suffix)) {
            rmSync(twin);
            ++removed;
        }
    }
}
// Twins whose file is gone, or is no text file.
for (const path of all.filter(isTwin)) {
    const original = path.slice(0, -3);
    if (!texts.includes(original)) {
        rmSync(join(site, path));
        ++removed;
    }
}
console.log(`update-site: ${site}: version ${listing.version}, ${kept.length} files listed` +
    `${workerChanged ? ' (sw.js rewritten)' : ' (unchanged)'}, ${written} compressed copies written, ${removed} removed`);
