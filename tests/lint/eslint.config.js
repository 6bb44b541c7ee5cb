// The linter's rules for the page's scripts and the browser tests: the recommended set, with
// each file's own globals (a page script, the service worker, a Node test driving a page).
'use strict';

const js = require('@eslint/js');
const globals = require('globals');

module.exports = [
  js.configs.recommended,
  {
    // A storage a browser refuses (private mode) is simply not used: an empty catch says so.
    rules: {
      'no-empty': ['error', { allowEmptyCatch: true }],
      'no-unused-vars': ['error', { caughtErrors: 'none' }],
    },
  },
  {
    files: ['web/*.js'],
    languageOptions: { sourceType: 'script', globals: { ...globals.browser } },
  },
  {
    files: ['web/sw.js'],
    languageOptions: { globals: { ...globals.serviceworker } },
  },
  {
    // Node scripts whose callbacks also run inside the page they drive.
    files: ['tests/*.js', 'tests/web/*.js'],
    languageOptions: {
      sourceType: 'commonjs',
      globals: { ...globals.node, ...globals.browser },
    },
  },
];
