// bramblox-engine answering a script of commands: the answers in order. It
// runs in the folder given (its records are Hiscores.dat there), or here.
const { execFileSync } = require('node:child_process');

function engine(commands, cwd) {
  const binary = process.env.BRAMBLOX_ENGINE;
  if (!binary) throw new Error('BRAMBLOX_ENGINE is not set');
  const out = execFileSync(binary, [], { cwd, input: commands.join('\n') + '\n', encoding: 'utf8' });
  return out
    .split('\n\n')
    .filter((answer) => answer.length > 0)
    .map((answer) => answer.replace(/^[=?] ?/, ''));
}

module.exports = { engine };
