// web/tools/update-site.mjs, the command that seals the site's folder when it is built and
// after the staff change a file: the worker's list holds every file but the worker, the twins
// and the staff's own two, each with the SHA-256 of its bytes; each text file gets its .br and
// .gz twins, which decode to it; a second run rewrites nothing; a changed file changes the
// version and its twins; a removed file takes its twins with it. Node's own modules only.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { cpSync, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { after, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';

const here = dirname(fileURLToPath(import.meta.url));
const tool = resolve(here, '../../tools/update-site.mjs');
const worker = resolve(here, '../../site/sw.js');

const work = mkdtempSync(join(tmpdir(), 'newton-update-site-'));
after(() => rmSync(work, { recursive: true, force: true }));

// A small site: the real worker, a page, a script worth compressing, a picture, a document, a
// file too small to gain from compression, and the staff's note and command.
function makeSite(name) {
    const site = join(work, name);
    mkdirSync(join(site, 'data'), { recursive: true });
    cpSync(worker, join(site, 'sw.js'));
    cpSync(tool, join(site, 'update-site.mjs'));
    writeFileSync(join(site, 'index.html'), '<!DOCTYPE html><title>x</title>\n'.repeat(40));
    writeFileSync(join(site, 'start.js'), 'export const answer = 42;\n'.repeat(100));
    writeFileSync(join(site, 'tiny.txt'), 'x');
    writeFileSync(join(site, 'picture.jpg'), Buffer.alloc(3000, 7));
    writeFileSync(join(site, 'data', 'metod.pdf'), '%PDF-1.4 one\n');
    writeFileSync(join(site, 'README.txt'), 'note for the staff\n');
    return site;
}

const run = (site, ...args) => spawnSync(process.execPath, [join(site, 'update-site.mjs'), ...args], { encoding: 'utf8' });
const listOf = (site) => JSON.parse(readFileSync(join(site, 'sw.js'), 'utf8').split('/*PRECACHE*/')[1]);
const sha = (path) => createHash('sha256').update(readFileSync(path)).digest('base64');

test('the list, the twins, and a second run that rewrites nothing', () => {
    const site = makeSite('first');
    const first = run(site, '--program-version', '1.2.3');
    assert.equal(first.status, 0, first.stderr);
    const list = listOf(site);
    assert.equal(list.program, '1.2.3');
    assert.match(list.version, /^1\.2\.3-[0-9a-f]{12}$/);
    assert.deepEqual(Object.keys(list.files).sort(),
        ['./', 'data/metod.pdf', 'index.html', 'picture.jpg', 'start.js', 'tiny.txt'].sort());
    for (const [file, hash] of Object.entries(list.files)) {
        assert.equal(hash, sha(join(site, file === './' ? 'index.html' : file)), file);
    }
    for (const file of ['index.html', 'start.js', 'sw.js']) {
        const bytes = readFileSync(join(site, file));
        assert.deepEqual(brotliDecompressSync(readFileSync(join(site, `${file}.br`))), bytes, `${file}.br`);
        assert.deepEqual(gunzipSync(readFileSync(join(site, `${file}.gz`))), bytes, `${file}.gz`);
    }
    // No twins of what is compressed already, of what would not shrink, or of the staff's files.
    for (const file of ['picture.jpg', 'data/metod.pdf', 'tiny.txt', 'README.txt', 'update-site.mjs']) {
        assert.equal(existsSync(join(site, `${file}.br`)) || existsSync(join(site, `${file}.gz`)), false, file);
    }

    const times = (files) => files.map((file) => statSync(join(site, file)).mtimeMs);
    const written = ['sw.js', 'sw.js.br', 'index.html.br', 'start.js.gz'];
    const before = times(written);
    const again = run(site);  // the program's version kept from the list
    assert.equal(again.status, 0, again.stderr);
    assert.deepEqual(listOf(site), list);
    assert.deepEqual(times(written), before, 'nothing rewritten');
});

test('after an edit the version, the hash and the twins follow; a removed file takes its twins', () => {
    const site = makeSite('edited');
    assert.equal(run(site, '--program-version', '1.2.3').status, 0);
    const before = listOf(site);
    writeFileSync(join(site, 'data', 'metod.pdf'), '%PDF-1.4 corrected\n');
    writeFileSync(join(site, 'start.js'), 'export const answer = 43;\n'.repeat(100));
    assert.equal(run(site).status, 0);
    const after = listOf(site);
    assert.notEqual(after.version, before.version);
    assert.equal(after.files['data/metod.pdf'], sha(join(site, 'data', 'metod.pdf')));
    assert.deepEqual(brotliDecompressSync(readFileSync(join(site, 'start.js.br'))), readFileSync(join(site, 'start.js')));

    rmSync(join(site, 'start.js'));
    assert.equal(run(site).status, 0);
    assert.equal('start.js' in listOf(site).files, false);
    assert.equal(existsSync(join(site, 'start.js.br')) || existsSync(join(site, 'start.js.gz')), false);
});

test('what it refuses, each with a line that says why', () => {
    const site = makeSite('refused');
    const cases = [
        [[], /program version is not in sw\.js yet/],  // a fresh worker: the build gives it
        [['--program-version'], /--program-version takes a version/],
        [['--program-version', '1.0; rm'], /--program-version takes a version/],
        [['one', 'two'], /usage: node update-site\.mjs/],
        [[join(work, 'nowhere'), '--program-version', '1.0.0'], /sw\.js not found/],
    ];
    for (const [args, said] of cases) {
        const result = run(site, ...args);
        assert.equal(result.status, 1, args.join(' '));
        assert.match(result.stderr, said, args.join(' '));
        assert.doesNotMatch(result.stderr, /^\s+at /m, args.join(' '));
    }
    rmSync(join(site, 'index.html'));
    assert.match(run(site, '--program-version', '1.0.0').stderr, /has no index\.html/);
});
