const words = require('fs').readFileSync(0, 'utf8').split(/\s+/).filter((w) => w.length > 0);
const n = Number(words[0]);
let sum = 0;
for (let i = 1; i <= n; ++i) sum += Number(words[i]);
console.log(sum.toString());
