// Opens the live view in headless chromium as an operator would: signs in through the form, waits
// until the figures are drawn, reads what the page shows, takes a screenshot of the whole page and
// answers the first suggestion through its form. Used by LiveViewTest.
//
//   node LiveViewPage.mjs SERVER_URL ADMIN_KEY SCREENSHOT.png OUT.json NODE_MODULES CHROMIUM
import {createRequire} from 'node:module';
import {writeFileSync} from 'node:fs';

const [url, key, screenshot, out, modules, browserPath] = process.argv.slice(2);
const puppeteer = createRequire(modules + '/')('puppeteer-core');

const browser = await puppeteer.launch({
  executablePath: browserPath,
  headless: true,
  // Root on a test machine has no user namespace for chromium's sandbox.
  args: ['--no-sandbox', '--disable-gpu', '--font-render-hinting=none'],
});
const errors = [];
let alerted = false;
try {
  const page = await browser.newPage();
  await page.setViewport({width: 1440, height: 1200});
  page.on('pageerror', error => errors.push(String(error)));
  page.on('console', message => { if (message.type() === 'error') errors.push(message.text()); });
  page.on('dialog', async dialog => { alerted = true; await dialog.dismiss(); });

  await page.goto(url + 'admin/live', {waitUntil: 'load'});
  await page.type('input[name=admin_key]', key);
  await Promise.all([page.waitForNavigation({waitUntil: 'load'}), page.click('button[type=submit]')]);
  await page.waitForSelector('body[data-ready="1"]', {timeout: 20000});

  const shown = await page.evaluate(() => {
    const tiles = {};
    for (const tile of document.querySelectorAll('.tile')) tiles[tile.dataset.figure] = tile.dataset.value;
    const rows = id => [...document.querySelectorAll('#' + id + ' tr')].slice(1)
        .map(tr => [...tr.children].map(td => td.textContent.replaceAll(',', '')));
    const drawn = [...document.querySelectorAll('canvas')].filter(c => c.width > 0 && c.height > 0).length;
    return {
      tiles,
      scenes: rows('scenes'),
      days: rows('days-table'),
      charts: drawn,
      suggestionTexts: [...document.querySelectorAll('.suggestion .text')].map(t => t.textContent),
    };
  });
  await page.screenshot({path: screenshot, fullPage: true});

  await page.type('.suggestion textarea', 'Thank you for writing!');
  await page.click('.suggestion button');
  await page.waitForSelector('.suggestion.answered', {timeout: 10000});
  shown.replied = await page.$eval('.suggestion .status', s => s.textContent);
  writeFileSync(out, JSON.stringify({...shown, errors, alerted}, null, 1));
} finally {
  await browser.close();
}
