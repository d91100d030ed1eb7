// Keeps the site's files once it has been opened, and answers from them
// first, so that it works with the network cut. The cache is named after the
// files' contents: a new site replaces the old one whole.
'use strict';

const cacheName = '{{cache}}';
const files = {{files}};

// Each file is fetched from the server, past the browser's HTTP cache: a
// server that sends no Cache-Control lets that cache hand out the old files
// as fresh for days, which would be kept under the new name.
self.addEventListener('install', (event) => {
    event.waitUntil(caches.open(cacheName)
        .then((cache) => cache.addAll(files.map((file) => new Request(file, { cache: 'reload' }))))
        .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
    event.waitUntil(caches.keys()
        .then((names) => Promise.all(names.filter((name) => name.startsWith('tessivar-') && name !== cacheName)
            .map((name) => caches.delete(name))))
        .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
    const request = event.request;
    if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin)
        return;
    event.respondWith(caches.open(cacheName)
        .then((cache) => cache.match(request, { ignoreSearch: true }))
        .then((kept) => kept || fetch(request)));
});
