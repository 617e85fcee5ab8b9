/*
 * Builds the table that ties sound files to their ids and to the way they are made. build() turns
 * the effect rows into Sound entries, folding rows that share a file into one, and then appends
 * the music loops, which carry a mood where effects carry a generator function. No audio is made
 * here: the generators are stored, not called. catalog() builds the table on first use and hands
 * out the same one afterwards.
 */
#include "Catalog.h"

#include "Effects.h"

namespace snd {
namespace {

// One effect id as written in the table, before rows are merged by file. The char pointers refer
// to string literals, and Sound copies their text into its own strings.
struct Row {
    int id;
    const char* file;
    const char* description;
    // A std::function holds both plain functions and lambdas. The link notes need the latter
    // because linkNote takes a step: ids 17 to 23 call it with 0 to 6.
    std::function<Mono()> effect;
};

// Nothing sorts the result, so the order of the rows is the order of the catalogue. Keep them
// ascending by id, as the header promises.
std::vector<Sound> build() {
    // One row per effect id; a file named by several ids is made once.
    const std::vector<Row> effects = {
        {-3, "sound_effect_Time2.mp3", "battle start count, second beep, a step above the first",
         fx::countdownSet},
        {-2, "sound_effect_Time1.mp3", "battle start count, first beep", fx::countdownReady},
        {-1, "sound_effect_Time.mp3", "wooden tock of the revive offer's once-a-second count-down",
         fx::countdownTick},
        {0, "sound_effect_Time3.mp3", "battle start, go: bright major chord", fx::countdownGo},
        {1, "sound_effect_luckdraw.mp3", "lucky draw: harp glissando up into a shimmer",
         fx::luckyDraw},
        {2, "sound_effect_lost.mp3", "battle lost: four falling trombone-like notes", fx::defeat},
        {3, "sound_effect_win.mp3", "battle won: brass triplet into a held chord", fx::victory},
        {4, "sound_effect_fight.mp3", "fight begins: rush of air, impact, power chord", fx::fight},
        {5, "sound_effect_skill.mp3", "pet skill: rising magic glide with falling bells",
         fx::skill},
        {6, "sound_effect_takeABeat.mp3", "a heavy blow lands: swish and deep thump",
         fx::takeABeat},
        {7, "sound_effect_strick.mp3", "strike: blade swish with a metallic ring", fx::strike},
        {8, "sound_effect_button.mp3", "button press: soft short pop", fx::button},
        {9, "sound_effect_ColorBomb.mp3", "colour bomb lightning: crackles, electric buzz, thunder",
         fx::colourBomb},
        {10, "sound_effect_PetGongji.mp3", "pet fires a bullet: short falling pew", fx::petAttack},
        {11, "sound_effect_TileRemove.mp3", "a tile vanishes: bubble pop", fx::tileRemove},
        {12, "sound_effect_PetToTile.mp3",
         "a pet skill's flash strikes a tile: three zaps and glitter", fx::petToTile},
        {13, "sound_effect_MaxNumber.mp3", "new best score: bell arpeggio, held chord, trill",
         fx::newBest},
        {14, "sound_effect_Bomb.mp3", "bomb explodes: deep boom with a crack", fx::bomb},
        {15, "sound_effect_Gameover.mp3", "pet team down: three soft notes falling to minor",
         fx::teamDown},
        {16, "sound_effect_AddHp.mp3", "HP potion heals: warm chord with rising bells", fx::heal},
        {17, "sound_effect_Lianjie0.mp3", "link note 1 (C): mallet",
         [] { return fx::linkNote(0); }},
        {18, "sound_effect_Lianjie1.mp3", "link note 2 (D): mallet",
         [] { return fx::linkNote(1); }},
        {19, "sound_effect_Lianjie2.mp3", "link note 3 (E): mallet",
         [] { return fx::linkNote(2); }},
        {20, "sound_effect_Lianjie3.mp3", "link note 4 (G): mallet",
         [] { return fx::linkNote(3); }},
        {21, "sound_effect_Lianjie4.mp3", "link note 5 (A): mallet",
         [] { return fx::linkNote(4); }},
        {22, "sound_effect_Lianjie5.mp3", "link note 6 (high C): mallet",
         [] { return fx::linkNote(5); }},
        {23, "sound_effect_Lianjie6.mp3", "link note 7 (high D): mallet",
         [] { return fx::linkNote(6); }},
        {24, "sound_effect_GameoverNumber.mp3", "settlement numbers rolling up: rising ticks, ding",
         fx::scoreCount},
        {25, "sound_effect_GameoverProps.mp3", "leftover specials will fire: two-note call, cymbal",
         fx::propsLeft},
        {26, "sound_effect_SupBomb.mp3", "super bomb: double blast, rumble, debris", fx::superBomb},
        {27, "sound_effect_PetAiDa.mp3", "a pet is hit: bonk with a little chirp", fx::petHurt},
        {28, "sound_effect_UpLv.mp3", "player level up: fast arpeggio, held chord, bells",
         fx::levelUp},
        {29, "sound_effect_zhuanpan.mp3", "wheel turns one step: dry click", fx::wheelTick},
        {30, "sound_effect_zhuanpanjieshu.mp3", "wheel comes to rest: ding-dong", fx::wheelStop},
        {31, "sound_effect_zhuaPet.mp3", "monster captured: magic swoop, glitter, got-it notes",
         fx::capture},
        {32, "sound_effect_PetOver.mp3", "pet falls: long falling whistle, soft landing",
         fx::petFalls},
        {33, "sound_effect_panSSS.mp3", "wheel prize shown: glockenspiel run, sparkling chord",
         fx::prizeShown},
        {34, "sound_effect_superattack.mp3", "super attack: charge-up riser into a big hit",
         fx::superAttack},
        {35, "sound_effect_heti.mp3", "friend fusion: slow blooming chord, shimmer, arrival",
         fx::fusion},
        {36, "sound_effect_petsj.mp3", "pet upgraded: climbing squares, bell chord",
         fx::petUpgrade},
    };
    std::vector<Sound> out;
    // Each row looks for its file among the entries made so far. The 40 rows, ids -3 to 36, name
    // 40 different files, so each gets its own entry, followed by the four loops for 44 in all.
    for (const Row& r : effects) {
        bool merged = false;
        for (Sound& s : out)
            if (s.file == r.file) {
                // A merged row contributes only its id. The entry keeps the description and
                // generator of the first row that named the file, so rows sharing a file should
                // agree on both.
                s.ids.push_back(r.id);
                merged = true;
            }
        // Appending waits until the scan is over, because push_back may move the elements that the
        // loop refers to. The braces around r.id make a list of one id, and the empty mood marks
        // the entry as an effect.
        if (!merged) out.push_back({r.file, {r.id}, r.description, r.effect, std::nullopt});
    }
    // Music numbers count from 0 separately from the effect ids, so 0 here and 0 for the battle
    // start chord are different sounds. An id identifies a sound only together with isMusic(). The
    // empty braces leave effect unset, and calling an empty std::function throws, so test
    // isMusic() before calling it.
    out.push_back({"sound_effect_playBack.mp3",
                   {0},
                   "music 0, menus and hub: relaxed, plucked arpeggio and pads",
                   {},
                   music::Mood::Menu});
    out.push_back({"sound_effect_gamePlay.mp3",
                   {1},
                   "music 1, battle: bright, driving, syncopated",
                   {},
                   music::Mood::Battle});
    out.push_back({"sound_effect_gameSupPlay.mp3",
                   {2},
                   "music 2, super mode: faster, minor, four on the floor",
                   {},
                   music::Mood::Super});
    out.push_back({"sound_effect_TaskPlay.mp3",
                   {3},
                   "music 3, task game: playful, swung, staccato",
                   {},
                   music::Mood::Task});
    return out;
}

}  // namespace

const std::vector<Sound>& catalog() {
    // A function-local static is initialised once, even if several threads arrive together, and
    // the returned reference stays valid until static objects are destroyed at exit.
    static const std::vector<Sound> table = build();
    return table;
}

}  // namespace snd
