// Starts Debian's chromium headless for the page's tests and opens the page.
const puppeteer = require('puppeteer-core');

async function launch() {
  const args = ['--headless=new', '--disable-gpu', '--no-first-run'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', args });
}

// A page with storage of its own: what one test leaves in the browser's
// storage (a tournament kept when its page closed) reaches no other.
async function newPage(browser) {
  return (await browser.createBrowserContext()).newPage();
}

// A page of the site with its console errors and page errors collected.
async function openPage(browser, url) {
  const page = await newPage(browser);
  const errors = [];
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  page.on('pageerror', (error) => errors.push(String(error)));
  await page.goto(url);
  await page.waitForSelector('body[data-ready="true"]', { timeout: 20000 });
  return { page, errors };
}

module.exports = { launch, newPage, openPage };
