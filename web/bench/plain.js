// The only script of the yardstick page (navigation_bench.py): with no
// engine to wait for, the form can calculate as soon as it exists. It sets
// the same mark and attribute as the site's app.js, so that both pages are
// read the same way.
'use strict';

document.addEventListener('DOMContentLoaded', () => {
    document.documentElement.dataset.engine = 'ready';
    performance.mark('tessivar-engine-ready');
});
