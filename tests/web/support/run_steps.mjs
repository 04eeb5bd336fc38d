// Steps of a run in the page that several tests share: from the title screen to the
// title holders, the six option questions, and a perfect game and challenge up to the
// Lord's ceremony; by keys unless another player is given (browser.mjs has the players).
import { answer, keyboardPlayer, shootUntil, waitForText } from './browser.mjs';

export const daySky = 9;
export const nightSky = 1;

// From the title screen to the title holders; returns the screen's rows.
export async function startRun(page, player = keyboardPlayer(page)) {
    await waitForText(page, 'Press any key to play.');
    await player.anyKey('KeyX');
    await waitForText(page, 'Press 1 if you have a pentium');
    await player.type('1');
    return waitForText(page, 'The Lord of Vlorp: ');
}

// The two title-holder lines, without the stars of the frame around them.
export function holderRows(rows) {
    return rows.map((row) => /The (?:Lord of Vlorp|KING of VLORP): .*?(?=\s{2,}|$)/.exec(row))
        .filter((found) => found).map((found) => found[0]);
}

// Answers the six questions in order: targets, speed, invisible, day or night, clouds
// or stars, trees.
export async function answerQuestions(page, answers, player = keyboardPlayer(page)) {
    const questions = ['How many Vlorps do you want to destroy ?', 'Set Speed (The lower the faster) ?',
        'Occasional Invisible Vlorps ?', 'Day or Night (D/N) ?',
        answers[3] === 'n' ? 'How many stars ?' : 'How many clouds ?', 'How many trees ?'];
    for (let i = 0; i < questions.length; ++i) {
        await answer(page, questions[i], answers[i], player);
    }
}

// From the title holders: a perfect day game of 10, the challenge, a perfect challenge
// game, and the new Lord's name typed at the ceremony. A target the pointer missed (the
// page is read and the pointer moved with some delay) means playing again, a few times.
export async function becomeLord(page, name, player = keyboardPlayer(page)) {
    const attempts = 3;
    const nameQuestion = 'Please enter your name :';
    const playAgain = 'Play Again (Y/N)?';
    const challenge = 'Press any key to continue.... if you\'re not scared!';
    await player.anyKey(); // ends the title holders' star frame
    const pointer = player.pointer();
    for (let attempt = 1; attempt <= attempts; ++attempt) {
        await answerQuestions(page, ['10', '4', 'n', 'd', '1', '0'], player);
        let rows = await shootUntil(page, pointer, daySky, [challenge, playAgain]);
        await pointer.release();
        if (rows.some((row) => row.includes(challenge))) {
            await player.anyKey();
            rows = await shootUntil(page, pointer, daySky, [nameQuestion, playAgain]);
            await pointer.release();
            if (rows.some((row) => row.includes(nameQuestion))) {
                await player.typeName(name);
                await player.press('Enter');
                return;
            }
        }
        console.log(`a target escaped in attempt ${attempt}: ${rows.slice(0, 3).join(' / ')}`);
        await answer(page, playAgain, 'y', player);
    }
    throw new Error(`no perfect games in ${attempts} attempts`);
}
