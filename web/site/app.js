import createNewtonRings from './newton-rings.js';

const module = await createNewtonRings();
module._nr_start(0, 0, 0, 0);
document.getElementById('status').textContent = 'Готово';
