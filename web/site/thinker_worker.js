// The computer's turn chosen off the page's thread, in a second instance of
// the core: a request in, the choice out (the ticket travels inside both).
importScripts('bramblox_core.js');

const ready = BrambloxCore().then((module) => {
  module.page = {};
  return module;
});

onmessage = async (event) => {
  const module = await ready;
  const { request } = event.data;
  const started = performance.now();
  const choice = module.ccall('bx_think', 'string', ['string'], [request]);
  postMessage({ choice, ms: performance.now() - started });
};
