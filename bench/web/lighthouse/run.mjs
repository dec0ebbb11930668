// Lighthouse (pinned in this folder's package-lock.json) over the built site and over the bare
// page of ../bare.mjs, in Debian's Chromium, mobile and desktop, each page several times: the
// performance and best-practices scores, first contentful paint and largest contentful paint
// (Lighthouse's simulated throttling). It measures and prints; nothing here passes or fails.
//
//   node bench/web/lighthouse/run.mjs [--runs N] [--save DIR]
//
// --save DIR keeps each run's report as DIR/<page>-<form factor>-<n>.json.
import { mkdirSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import * as chromeLauncher from 'chrome-launcher';
import lighthouse from 'lighthouse';
import desktopConfig from 'lighthouse/core/config/desktop-config.js';
import { chromiumPath, startServer } from '../../../web/tests/browser/harness.mjs';
import { bareSite } from '../bare.mjs';

const args = process.argv.slice(2);
const option = (name, fallback) => {
    const i = args.indexOf(name);
    return i >= 0 ? args[i + 1] : fallback;
};
const kRuns = Number(option('--runs', 3));
const saveDir = option('--save', null);
if (saveDir) mkdirSync(saveDir, { recursive: true });

const median = (xs) => {
    const s = [...xs].sort((a, b) => a - b);
    const m = s.length >> 1;
    return s.length % 2 ? s[m] : (s[m - 1] + s[m]) / 2;
};

const server = await startServer();
const bareDir = bareSite();
const bare = await startServer(bareDir);
const chrome = await chromeLauncher.launch({
    chromePath: chromiumPath(),
    chromeFlags: ['--headless=new', '--no-sandbox', '--disable-gpu'],
});
try {
    const version = await (await fetch(`http://127.0.0.1:${chrome.port}/json/version`)).json();
    console.log(`Lighthouse over ${version.Browser}, ${kRuns} runs of each (medians; min–max):`);
    for (const formFactor of ['mobile', 'desktop']) {
        const config = formFactor === 'desktop' ? desktopConfig : undefined;
        for (const [name, url] of [['page', server.url], ['bare', bare.url]]) {
            const runs = [];
            for (let i = 0; i < kRuns; ++i) {
                const result = await lighthouse(url, {
                    port: chrome.port,
                    output: 'json',
                    logLevel: 'error',
                    onlyCategories: ['performance', 'best-practices'],
                }, config);
                const { lhr } = result;
                if (saveDir) writeFileSync(join(saveDir, `${name}-${formFactor}-${i + 1}.json`), result.report);
                const failed = Object.values(lhr.audits)
                    .filter((a) => a.score !== null && a.score < 1 && a.scoreDisplayMode === 'binary')
                    .map((a) => a.id);
                runs.push({
                    performance: Math.round(lhr.categories.performance.score * 100),
                    practices: Math.round(lhr.categories['best-practices'].score * 100),
                    fcp: lhr.audits['first-contentful-paint'].numericValue,
                    lcp: lhr.audits['largest-contentful-paint'].numericValue,
                    failed,
                });
            }
            const range = (key, digits = 0) => {
                const xs = runs.map((r) => r[key]);
                return `${median(xs).toFixed(digits)} (${Math.min(...xs).toFixed(digits)}–${Math.max(...xs).toFixed(digits)})`;
            };
            console.log(`  ${formFactor.padEnd(7)} ${name}: performance ${range('performance')}, best practices ${range('practices')}, ` +
                `FCP ${range('fcp')} ms, LCP ${range('lcp')} ms`);
            const failed = [...new Set(runs.flatMap((r) => r.failed))];
            if (failed.length) console.log(`          failed audits: ${failed.join(', ')}`);
        }
    }
} finally {
    await chrome.kill();
    await bare.close();
    await server.close();
    rmSync(bareDir, { recursive: true, force: true });
}
